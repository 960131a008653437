#include "subject/vv.h"

#include "runtime/cp1250.h"
#include "runtime/report.h"
#include "subject/list_files.h"
#include "ui/look.h"
#include "ui/text_input.h"

#include <QPlainTextEdit>
#include <QShowEvent>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>

namespace {

constexpr QSize kClientSize(261, 199);
constexpr int kStripHeight = 41;

struct ListCaption {
    const char* selector;
    const char* caption;
};

const ListCaption kCaptions[] = {
    {"vv", "Vizsgálatvezetők listája"},
    {"isk", "Iskolázottsági osztályok"},
};

QString CaptionOf(const std::string& selector)
{
    for (const auto& [known, caption] : kCaptions)
        if (selector == known)
            return QString::fromUtf8(caption);
    return QString();
}

// The memo separates its lines by itself; the editor's text has CR LF only.
QString MemoText(const std::string& editorText)
{
    return FromCp1250(editorText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The memo's text as typed, line breaks as CR LF; the raw text, because the
// plain text would turn non-breaking spaces into blanks.
std::string EditorTextOf(const QPlainTextEdit* memo)
{
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return ToCp1250(text);
}

}

TVV_lista::TVV_lista(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("VV_lista"));
    setFont(PixelFont("System", 13));
    setFixedSize(kClientSize);

    // One item per line, each a single-line text of the personal-data window.
    Memo1 = new StorableTextEdit(TextKind::Lines, this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, 0, kClientSize.width(), kClientSize.height() - kStripHeight);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);
    QPalette paper = Memo1->palette();
    paper.setColor(QPalette::Base, QColor(238, 225, 200));
    Memo1->setPalette(paper);
    connect(Memo1->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed > 0 || added > 0)
            modified_ = true;
    });

    QFrame* strip = ButtonStrip(this, kStripHeight);
    // Help for this window has no text of its own: the button does nothing.
    StripButton(strip, "BitBtn3", QStringLiteral("&Súgó"), {29, 7, 78, 28}, HelpIcon());
    QPushButton* done = StripButton(strip, "BitBtn2", QStringLiteral("Kész"), {161, 7, 72, 28}, OkIcon());
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    Memo1->setFocus();
}

void TVV_lista::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once the window is up, so that a read failure is reported over it.
    if (!event->spontaneous())
        QTimer::singleShot(0, this, &TVV_lista::FormActivate);
}

void TVV_lista::FormActivate()
{
    const std::string& selector = ListSelector();
    if (const auto file = ListFile(selector)) {
        setWindowTitle(CaptionOf(selector));
        // Emptied first: after a failed read the editor holds no lines of the other list.
        Memo1->clear();
        RunReported(FileTask::ReadList, *file, [&] { Memo1->setPlainText(MemoText(ReadEditorText(*file))); });
    }
    modified_ = false;
}

void TVV_lista::done(int result)
{
    if (FormClose())
        QDialog::done(result);
}

bool TVV_lista::FormClose()
{
    const auto file = ListFile(ListSelector());
    if (!modified_ || !file)
        return true;
    return RunReported(FileTask::WriteList, *file, [&] { WriteEditorText(*file, EditorTextOf(Memo1)); });
}
