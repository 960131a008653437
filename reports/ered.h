#pragma once
// "Vortaka: eredmények", the results sheet of the current examination: the
// subject, the answers recorded so far, the results grid (raw points, classes
// and the choice matrix per interest area) and the examiner's opinion.
// Selecting a matrix cell compares two areas in the grid's tooltip. Every
// close writes the opinion to velemeny.txt.
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class AnswersModel;
class QLabel;
class QListView;
class QPlainTextEdit;
class QTableWidget;

class TEredmenyLap : public QDialog {
    Q_OBJECT
public:
    explicit TEredmenyLap(QWidget* parent = nullptr);

    // Shows the record's opinion in the memo. Whoever replaces the opinion
    // (a load) calls this; from then on typing keeps the record in step. An
    // opinion too long to edit shows its beginning, read-only.
    void OpinionToMemo();

    // The text of a grid cell (column, row) as displayed, code page 1250:
    // the values written the last time the sheet became active, empty before.
    std::string CellText(int column, int row) const;

    // Every way of closing ends here: the opinion goes to velemeny.txt first.
    void done(int result) override;

    // The controls that hold record fields: the answers and the opinion.
    QListView* Valasz = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;

public slots:
    // The examiner selected a matrix cell, by mouse or keyboard.
    void StringGrid1Click();

protected:
    bool event(QEvent* event) override;

private:
    void CreateControls();
    void CreateGrid();
    void CreateButtons();
    void FormCreate();
    void FormActivate();
    void ShowSubjectName(const QString& name);
    bool FormClose();
    void SetCellText(int column, int row, const std::string& text);
    void SelectOnly(int column, int row);
    void MemoToOpinion();
    std::vector<std::string> MemoLines() const;

    QLabel* VSZnev = nullptr;
    QLabel* VSZiskola = nullptr;
    QLabel* VSZnem = nullptr;
    AnswersModel* ValaszModel = nullptr;
    // The opinion whose beginning the memo shows, when it is too long to edit
    // there; the record keeps it whole and the memo's text is never taken for it.
    std::optional<std::vector<std::string>> cutOpinion_;
    // A failed write of velemeny.txt keeps the window open once; closing again
    // closes it even if the write fails again, so no failure locks the program.
    bool lastCloseFailed_ = false;
};
