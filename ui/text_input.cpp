/*
 * Filters every way text enters a stored field down to what code page 1250 can hold. Storable
 * walks the text one character at a time, keeping surrogate pairs whole. It maps line breaks by
 * TextKind and drops control characters, except tabs in free text. It keeps the letters the code
 * page holds and records the first it cannot. Single-line fields run Storable from a validator;
 * StorableTextEdit runs it on keys, input-method commits and pasted or dropped data. A refused
 * letter is then shown in the window's single note label, which an 8-second timer hides.
 */
#include "ui/text_input.h"

#include "runtime/cp1250.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QValidator>
#include <algorithm>

namespace {

// The time the note stays visible, counted again from each refusal.
constexpr int kNoteMs = 8000;
// The note keeps at least this distance from the window's left and right edges.
constexpr int kNoteMargin = 4;
// The name by which each window's one note is found again.
const QString kNoteName = QStringLiteral("RefusalNote");

bool IsLineBreak(char32_t character)
{
    // The Unicode line and paragraph separators count as breaks too, so pasted rich text also
    // splits into lines.
    return character == '\r' || character == '\n' || character == QChar::LineSeparator ||
           character == QChar::ParagraphSeparator;
}

bool KeepsControl(TextKind kind, char32_t character)
{
    // Only free text keeps a tab. Line breaks are dealt with before this is asked.
    return kind == TextKind::Paragraphs && character == '\t';
}

// The character at the position, a letter beyond the first 65,536 whole.
char32_t CharacterAt(const QString& text, qsizetype at)
{
    // A lone surrogate, or a high one at the very end, comes back as its own code unit.
    const QChar first = text.at(at);
    if (first.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(first, text.at(at + 1));
    return first.unicode();
}

// The window's note, made at its first refusal; it hides itself after a while.
QLabel* NoteOf(QWidget* window)
{
    // The note is looked up by name among direct children, so each window has at most one note,
    // reused by later refusals.
    if (auto* note = window->findChild<QLabel*>(kNoteName, Qt::FindDirectChildrenOnly))
        return note;
    auto* note = new QLabel(window);
    note->setObjectName(kNoteName);
    note->setFrameShape(QFrame::Box);
    note->setMargin(3);
    note->setAutoFillBackground(true);
    // What it covers for a moment stays usable.
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette colours = note->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    note->setPalette(colours);
    // The timer is the note's child; ShowRefusal finds it and restarts it.
    auto* hide = new QTimer(note);
    hide->setSingleShot(true);
    hide->setInterval(kNoteMs);
    QObject::connect(hide, &QTimer::timeout, note, &QWidget::hide);
    return note;
}

// Below the place, or above it where the window ends; as wide as the text
// but no wider than the window, which wraps it.
QRect NotePlace(QLabel* note, QWidget* field, const QRect& place)
{
    const QWidget* window = note->parentWidget();
    // The width is measured with wrapping off, then wrapping is turned on to get the height at
    // that width. A 300-pixel-wide window holding a 400-pixel text gives a width of 292.
    note->setWordWrap(false);
    const int width = std::min(note->sizeHint().width(), window->width() - 2 * kNoteMargin);
    note->setWordWrap(true);
    const int height = note->heightForWidth(width);
    QPoint at = field->mapTo(window, place.bottomLeft() + QPoint(0, 2));
    // When the note would pass the window's bottom, it goes above the place instead, 2 pixels
    // clear.
    if (at.y() + height > window->height())
        at.setY(field->mapTo(window, place.topLeft()).y() - height - 2);
    // The inner max keeps the upper bound at least the margin when the note fills the window. With
    // a width of 300 and a note of 292, x becomes 4.
    at.setX(std::clamp(at.x(), kNoteMargin, std::max(kNoteMargin, window->width() - kNoteMargin - width)));
    at.setY(std::max(at.y(), 0));
    return {at, QSize(width, height)};
}

// Whatever reaches the line, from the keyboard, the clipboard, a drop or
// the program, comes out as Storable keeps it.
class StorableLineValidator : public QValidator {
public:
    StorableLineValidator(QWidget* field, QObject* parent) : QValidator(parent), field_(field) {}

    State validate(QString& input, int& position) const override
    {
        // validate rewrites the input in place and always answers Acceptable, so editing is never
        // blocked. The result carries no refused letters.
        const EnteredText entered = Storable(input, TextKind::Line);
        if (entered.kept != input) {
            // The cursor moves to the length of what Storable keeps of the text before it. One
            // refused letter before the cursor moves it back by one.
            position = static_cast<int>(Storable(input.left(position), TextKind::Line).kept.size());
            input = entered.kept;
        }
        if (!entered.refused.isEmpty())
            ShowRefusal(field_, field_->rect(), entered.refused);
        return Acceptable;
    }

private:
    // The validator marks the whole of this widget as the note's place.
    QWidget* field_;
};

}

EnteredText Storable(const QString& text, TextKind kind)
{
    EnteredText entered;
    entered.kept.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        const char32_t character = CharacterAt(text, at);
        const qsizetype length = QChar::requiresSurrogates(character) ? 2 : 1;
        // CR LF is one line break.
        const bool crLf = character == '\r' && at + 1 < text.size() && text.at(at + 1) == QLatin1Char('\n');
        if (IsLineBreak(character))
            entered.kept += kind == TextKind::Line ? QLatin1Char(' ') : QLatin1Char('\n');
        else if (IsControlCharacter(character) ? KeepsControl(kind, character) : Cp1250Holds(character))
            entered.kept += text.mid(at, length);
        else if (!IsControlCharacter(character) && entered.refused.isEmpty())
            entered.refused = text.mid(at, length);
        at += crLf ? 2 : length;
    }
    return entered;
}

QString RefusalMessage(const QString& letter)
{
    return QStringLiteral("A(z) „") + letter +
           QStringLiteral("” betű nem menthető: a program a közép-európai (1250-es) kódlapot használja.");
}

void ShowRefusal(QWidget* field, const QRect& place, const QString& letter)
{
    // The note belongs to the top-level window, so it may extend beyond the field.
    QLabel* note = NoteOf(field->window());
    note->setText(RefusalMessage(letter));
    note->setGeometry(NotePlace(note, field, place));
    note->show();
    note->raise();
    // start restarts a running timer, so a new refusal gets the full 8 seconds.
    note->findChild<QTimer*>()->start();
}

void AcceptStorableText(QLineEdit* edit)
{
    // The validator is the field's child, so it is deleted with the field.
    edit->setValidator(new StorableLineValidator(edit, edit));
}

void AcceptStorableText(QComboBox* box)
{
    box->setValidator(new StorableLineValidator(box, box));
}

StorableTextEdit::StorableTextEdit(TextKind kind, QWidget* parent) : QPlainTextEdit(parent), kind_(kind) {}

void StorableTextEdit::NameRefused(const QString& letter)
{
    // cursorRect is in viewport coordinates, so the viewport serves as the field.
    if (!letter.isEmpty())
        ShowRefusal(viewport(), cursorRect(), letter);
}

// A key whose letter is refused types nothing; every other key, control
// keys and shortcuts included, works as in any memo.
void StorableTextEdit::keyPressEvent(QKeyEvent* event)
{
    const EnteredText entered = Storable(event->text(), kind_);
    // A key with no refused letter, or any key in a read-only memo, goes to the base class
    // unchanged. Enter, arrows and shortcuts therefore keep their normal behaviour.
    if (isReadOnly() || entered.refused.isEmpty()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Only the kept part is typed; the event is then accepted so the refused key produces nothing.
    if (!entered.kept.isEmpty())
        insertPlainText(entered.kept);
    event->accept();
    NameRefused(entered.refused);
}

void StorableTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const EnteredText entered = Storable(event->commitString(), kind_);
    // Any difference counts, not only a refusal: a dropped control character or a changed line
    // break also takes the filtered path.
    if (isReadOnly() || entered.kept == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The preedit text, its attributes and the replacement range are kept, so an ongoing
    // composition carries on undisturbed.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(entered.kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
    NameRefused(entered.refused);
}

// Pasting, dropping, and the middle button's paste of the selection.
void StorableTextEdit::insertFromMimeData(const QMimeData* source)
{
    const EnteredText entered = Storable(source->text(), kind_);
    // Data that needs no change is passed to the base class untouched.
    if (entered.kept == source->text()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // The replacement data carries only the kept plain text.
    QMimeData filtered;
    filtered.setText(entered.kept);
    QPlainTextEdit::insertFromMimeData(&filtered);
    NameRefused(entered.refused);
}
