#pragma once
// The calendar's month view: a header row and six week rows of seven days,
// Sunday first. Only the days of the displayed month are shown; the cells
// before the first and after the last day are blank and cannot be chosen.
#include "subject/calendar_date.h"

#include <QDate>
#include <QWidget>
#include <optional>

class MonthView : public QWidget {
    Q_OBJECT
public:
    explicit MonthView(QWidget* parent = nullptr);

    QDate date() const { return date_; }
    void setDate(const QDate& date);

    // Row 0 is the header row, rows 1 to 6 the week rows.
    QRect cellRect(int row, int column) const;

signals:
    // The examiner chose a day with the mouse or the arrow keys.
    void dayClicked();
    // A double click anywhere in the view, a blank cell included.
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<int> dayAt(QPoint point) const;
    void chooseDay(int day);

    QDate date_;
};
