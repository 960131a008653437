/*
 * Draws the displayed month as seven equal rows of seven cells: a header row left white, then six
 * week rows. It turns mouse presses and arrow keys into a new day of the same month. cellRect
 * divides the widget for painting, dayAt reverses the same division to find the cell under a
 * point, and DayInCell says which day a cell holds. Every choice goes through chooseDay, which
 * sets date_, repaints and emits dayClicked.
 */
#include "subject/month_view.h"

#include "ui/look.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kRows = kWeekRows + 1;  // the header row and the week rows

// Days moved by the arrow keys.
int DaysOfKey(int key)
{
    switch (key) {
    case Qt::Key_Left: return -1;
    case Qt::Key_Right: return 1;
    case Qt::Key_Up: return -kWeekDays;
    case Qt::Key_Down: return kWeekDays;
    default: return 0;
    }
}

}

MonthView::MonthView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    QFont font = PixelFont("Arial", 12);
    font.setBold(true);
    setFont(font);
}

void MonthView::setDate(const QDate& date)
{
    date_ = date;
    update();
}

QRect MonthView::cellRect(int row, int column) const
{
    // Each edge comes from its own product before dividing, so the rounding is spread out and the
    // cells tile the widget with no gap. At width 325 the columns start at 0, 46, 92 and 139.
    const int left = column * width() / kWeekDays;
    const int top = row * height() / kRows;
    return QRect(left, top, (column + 1) * width() / kWeekDays - left, (row + 1) * height() / kRows - top);
}

std::optional<int> MonthView::dayAt(QPoint point) const
{
    // The header row and points outside the widget give no day; blank week cells give none through
    // DayInCell.
    const int row = point.y() * kRows / height();
    const int column = point.x() * kWeekDays / width();
    if (row < 1 || row >= kRows || column < 0 || column >= kWeekDays)
        return std::nullopt;
    return DayInCell(date_, {row - 1, column});
}

void MonthView::chooseDay(int day)
{
    // The day always comes from DayInCell or from a date in the same month, so the new date is
    // valid.
    setDate(QDate(date_.year(), date_.month(), day));
    emit dayClicked();
}

void MonthView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const GridCell selected = CellOfDay(date_);
    for (int row = 1; row < kRows; ++row) {
        for (int column = 0; column < kWeekDays; ++column) {
            const QRect cell = cellRect(row, column);
            painter.setPen(QColor(192, 192, 192));
            // Grid lines are drawn for blank cells too, one pixel inside each cell's right and
            // bottom edge.
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            const std::optional<int> day = DayInCell(date_, {row - 1, column});
            if (!day)
                continue;
            const bool isSelected = selected == GridCell{row - 1, column};
            if (isSelected)
                painter.fillRect(cell.adjusted(1, 1, -1, -1), QColor(0, 0, 128));
            painter.setPen(isSelected ? Qt::white : Qt::black);
            painter.drawText(cell, Qt::AlignCenter, QString::number(*day));
        }
    }
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // The week row is shifted by one past the header row. The dotted frame sits inside the
        // navy fill of the selected day.
        painter.drawRect(cellRect(selected.weekRow + 1, selected.column).adjusted(2, 2, -3, -3));
    }
}

void MonthView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        if (const auto day = dayAt(event->position().toPoint()))
            chooseDay(*day);
}

// The second press of a double click chooses its day as the first one does.
void MonthView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The day under the second press is chosen as for a single press. doubleClicked is emitted
    // even over a blank cell or the header, and the calendar dialog confirms on it.
    mousePressEvent(event);
    emit doubleClicked();
}

void MonthView::keyPressEvent(QKeyEvent* event)
{
    const int days = DaysOfKey(event->key());
    if (days == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The selection stays within the month.
    const QDate target = date_.addDays(days);
    // A step that leaves the month is ignored. For example, Left on the 1st or Down from the 25th
    // of a 30-day month changes nothing.
    if (target.month() == date_.month())
        chooseDay(target.day());
}
