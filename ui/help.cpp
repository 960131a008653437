#include "ui/help.h"

#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "runtime/help_file.h"
#include "runtime/report.h"
#include "runtime/textfile.h"
#include "ui/text_input.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

namespace {

// The client area inside the 365 × 187 window of a classic sizeable frame.
constexpr QSize kClientSize(357, 160);
constexpr QPoint kPlace(40, 40);
const QColor kMemoColour(238, 225, 200);

// The memo's text as it stands: the document keeps its lines apart with
// separators that plain text would turn into "\n", and it would also turn
// non-breaking spaces into spaces.
QString MemoText(const QPlainTextEdit* memo)
{
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

}

THelpAblak::THelpAblak(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("HelpAblak"));
    setWindowTitle(QStringLiteral("Súgó"));
    resize(kClientSize);

    Memo1 = new StorableTextEdit(TextKind::Paragraphs, this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette colour = Memo1->palette();
    colour.setColor(QPalette::Base, kMemoColour);
    Memo1->setPalette(colour);
    // Without a style hint, like the program's default font: both share one
    // lookup of the faces that stand in for missing characters.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    Memo1->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
    Memo1->setFocus();
    FormCreate();
}

void THelpAblak::FormCreate()
{
    move(kPlace);
}

void THelpAblak::ShowHelp()
{
    // Where the platform does not activate a window shown beside a modal one,
    // the memo would still hold the previous file, perhaps edited.
    FormActivate();
    show();
    raise();
    // Qt counts a window that belongs to the active window as active already,
    // so activateWindow() would leave the keyboard where it is.
    windowHandle()->requestActivate();
}

bool THelpAblak::CloseHelp()
{
    // A hidden window has no window-system window to close: its close runs here.
    if (isHidden())
        return FormClose();
    return close();
}

bool THelpAblak::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (!std::exchange(awayForOwnMessage_, false))
            FormActivate();
        break;
    case QEvent::WindowDeactivate:
        awayForOwnMessage_ = reporting_;
        break;
    case QEvent::WindowBlocked:
        // The program's own error message is modal for the help window too.
        if (!reporting_)
            StayBeside(QGuiApplication::modalWindow());
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// Qt lets a window through a modal window's block only when it belongs to
// that window, so the help window goes over to each modal window that opens.
void THelpAblak::StayBeside(QWindow* modal)
{
    if (!modal || !windowHandle() || modal == windowHandle())
        return;
    windowHandle()->setTransientParent(modal);
    raise();
}

void THelpAblak::FormActivate()
{
    const Path& path = HelpFilePath();
    QString text;
    // A file that exists but cannot be read leaves the memo empty too: never
    // the text of another file, which closing would write over this one.
    if (FileExists(path)) {
        try {
            text = FromCp1250(ReadHelpText(path));
        } catch (const RuntimeError& error) {
            Report(FailureMessage(FileTask::ReadHelp, path, error.message()));
        }
    }
    Memo1->setPlainText(text);
    Memo1->document()->setModified(false);
}

void THelpAblak::closeEvent(QCloseEvent* event)
{
    event->setAccepted(FormClose());
}

bool THelpAblak::FormClose()
{
    if (!Memo1->document()->isModified())
        return true;
    try {
        WriteHelpText(HelpFilePath(), ToCp1250(MemoText(Memo1)));
        return true;
    } catch (const RuntimeError& error) {
        Report(FailureMessage(FileTask::WriteHelp, HelpFilePath(), error.message()));
        return false;
    }
}

void THelpAblak::Report(const std::string& message)
{
    reporting_ = true;
    ReportError(message);
    reporting_ = false;
}
