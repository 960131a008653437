#pragma once
// What the examiner types, pastes or drops into a field whose text the program
// stores: the record's texts, the opinion, the reference lists and the help
// texts, all of them code page 1250. A letter that code page 1250 cannot hold
// is refused where it is entered and named in a note next to the field, so
// the field never shows a letter that would be stored as another. Control
// characters go without a word: they are never typed, only pasted.
#include <QPlainTextEdit>
#include <QString>

class QComboBox;
class QLineEdit;

// How a field takes line breaks and the other control characters.
enum class TextKind {
    // One line: a line break (CR LF, CR or LF) becomes one blank, every other
    // control character goes.
    Line,
    // One item per line: line breaks stay, every other control character goes.
    Lines,
    // Free text: line breaks and tabs stay, every other control character goes.
    Paragraphs,
};

struct EnteredText {
    QString kept;     // what the field takes
    QString refused;  // the first letter that code page 1250 cannot hold; empty when none
};

EnteredText Storable(const QString& text, TextKind kind);

// "A(z) „ø” betű nem menthető: ..." for the refused letter.
QString RefusalMessage(const QString& letter);

// Names the refused letter in a note below the place (in the field's own
// coordinates) for a few seconds; a new refusal replaces the note.
void ShowRefusal(QWidget* field, const QRect& place, const QString& letter);

// A single-line field takes only what Storable keeps, however the text comes:
// typed, pasted, dropped, or put in by the program (a control character in a
// file from elsewhere is not carried on either).
void AcceptStorableText(QLineEdit* edit);
void AcceptStorableText(QComboBox* box);

// A memo that takes only what Storable keeps of what is typed, pasted or
// dropped; a text the program puts in stays as it is.
class StorableTextEdit : public QPlainTextEdit {
public:
    StorableTextEdit(TextKind kind, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Names a refused letter below the cursor, once what was kept has gone in.
    void NameRefused(const QString& letter);

    TextKind kind_;
};
