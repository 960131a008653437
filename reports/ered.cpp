#include "reports/ered.h"

#include "examination/answers_model.h"
#include "examination/changes.h"
#include "examination/examination_record.h"
#include "questionnaire/areas.h"
#include "reports/comparison.h"
#include "reports/opinion.h"
#include "runtime/cp1250.h"
#include "runtime/paths.h"
#include "runtime/report.h"
#include "ui/look.h"
#include "ui/text_input.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextDocument>
#include <functional>

namespace {

constexpr QSize kClientSize(556, 478);
constexpr int kPanelHeight = 41;

constexpr int kColumnCount = 12;
constexpr int kRowCount = 10;
constexpr int kFixedColumns = 3;  // area name, raw points, class
constexpr int kFixedRows = 1;     // headers
constexpr int kColumnWidths[kColumnCount] = {80, 30, 28, 27, 27, 25, 25, 26, 24, 24, 25, 25};
constexpr int kRowHeight = 18;
// The widths and the height are the cells' own; Qt counts the grid line in.
constexpr int kGridLine = 1;
constexpr int kAnswerItemHeight = 16;

// The memo lays out a paragraph in a time that grows with the square of its
// length, and the whole text on setting it. An opinion within these bounds
// (a typed one is a few thousand letters) shows well within a second and is
// edited in the memo; a longer one, from a file made elsewhere, shows its
// beginning, its long lines broken, and cannot be edited there: the record,
// the saved file and the report keep it whole.
constexpr std::size_t kEditableOpinionBytes = 256 * 1024;
constexpr std::size_t kEditableLineBytes = 16 * 1024;
const char* const kCutOpinionNote =
    "[A vélemény túl hosszú ahhoz, hogy itt szerkeszthető legyen: csak az eleje látható. "
    "A mentés és a jelentés a teljes szöveget tartalmazza.]";

// The top line: the name keeps to its room before "iskolázottsága:".
constexpr QPoint kNamePlace(94, 10);
constexpr QPoint kEducationLabelPlace(229, 10);
constexpr int kNameRoom = kEducationLabelPlace.x() - kNamePlace.x() - 6;

// Column and row of the grid for an area's raw points, class and matrix cells.
constexpr int kCountColumn = 1;
constexpr int kClassColumn = 2;
int AreaRow(int area)
{
    return kFixedRows + area;
}
int AreaColumn(int area)
{
    return kFixedColumns + area;
}

bool IsMatrixCell(int column, int row)
{
    return column >= kFixedColumns && column < kColumnCount && row >= kFixedRows && row < kRowCount;
}

// The results grid tells the sheet of a selection by mouse or keyboard only
// once it has handled the event itself, so the sheet has the last word on
// what is selected. Only the left button selects.
class ResultsGrid : public QTableWidget {
public:
    ResultsGrid(QWidget* parent, std::function<void()> selected)
        : QTableWidget(parent), selected_(std::move(selected))
    {
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        currentAtPress_ = currentIndex();
        pressedOnCell_ = model()->flags(indexAt(event->position().toPoint())) & Qt::ItemIsSelectable;
        QTableWidget::mousePressEvent(event);
    }

    // The second click of a double click selects like the first.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

    // A click, or a drag that ends with the cell under the pointer current.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        QTableWidget::mouseReleaseEvent(event);
        if (pressedOnCell_ || currentIndex() != currentAtPress_)
            selected_();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const QPersistentModelIndex before = currentIndex();
        QTableWidget::keyPressEvent(event);
        if (currentIndex() != before)
            selected_();
    }

private:
    std::function<void()> selected_;
    QPersistentModelIndex currentAtPress_;
    bool pressedOnCell_ = false;
};

// Every line of the answers list is the same height.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

bool FitsTheMemo(const std::vector<std::string>& opinion)
{
    std::size_t bytes = 0;
    for (const std::string& line : opinion) {
        if (line.size() > kEditableLineBytes)
            return false;
        bytes += line.size() + 1;
    }
    return bytes <= kEditableOpinionBytes;
}

// The beginning of a long opinion, its long lines broken into display lines,
// then the note that says so.
QString CutOpinionText(const std::vector<std::string>& opinion)
{
    std::string shown;
    for (auto line = opinion.begin(); line != opinion.end() && shown.size() < kEditableOpinionBytes; ++line)
        for (std::size_t from = 0; (from == 0 || from < line->size()) && shown.size() < kEditableOpinionBytes;
             from += kEditableLineBytes)
            shown += line->substr(from, kEditableLineBytes) + "\n";
    return FromCp1250(shown) + QString::fromUtf8(kCutOpinionNote);
}

// The memo's text as it stands, non-breaking spaces included (plain text
// would turn them into blanks); its paragraphs apart by "\n".
QString RawText(const QPlainTextEdit* memo)
{
    return memo->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// Navy and bold: the headings and the subject's data.
QLabel* AddNavyLabel(QWidget* parent, const char* name, const QString& text, const QPoint& place)
{
    QLabel* label = AddLabel(parent, name, text, place);
    MakeNavyBold(label);
    return label;
}

}

TEredmenyLap::TEredmenyLap(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("EredmenyLap"));
    setWindowTitle(QStringLiteral("Vortaka: eredmények"));
    setFont(PixelFont("System", 13));
    setFixedSize(kClientSize);
    CreateControls();
    FormCreate();
}

void TEredmenyLap::CreateControls()
{
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(3, 8, 510, 23);
    AddLabel(this, "Label3", QStringLiteral("a VSZ neve:"), {10, 10});
    VSZnev = AddNavyLabel(this, "VSZnev", QString(), kNamePlace);
    VSZnev->setMaximumWidth(kNameRoom);
    AddLabel(this, "Label4", QStringLiteral("iskolázottsága:"), kEducationLabelPlace);
    VSZiskola = AddNavyLabel(this, "VSZiskola", QString(), {331, 10});
    AddLabel(this, "Label5", QStringLiteral("neme:"), {403, 10});
    VSZnem = AddNavyLabel(this, "VSZnem", QString(), {447, 10});

    AddNavyLabel(this, "Label1", QStringLiteral("válaszok"), {9, 38});
    ValaszModel = new AnswersModel(Examination().Answers, this);
    Valasz = new QListView(this);
    Valasz->setObjectName(QStringLiteral("Valasz"));
    Valasz->setGeometry(5, 59, 156, 194);
    Valasz->setItemDelegate(new FixedHeightDelegate(kAnswerItemHeight, Valasz));
    Valasz->setUniformItemSizes(true);
    Valasz->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Valasz->setModel(ValaszModel);

    AddNavyLabel(this, "Label2", QStringLiteral("választásmátrix"), {169, 38});
    CreateGrid();

    AddNavyLabel(this, "Label6", QStringLiteral("A vizsgálatvezető véleménye"), {7, 258});
    Memo1 = new StorableTextEdit(TextKind::Paragraphs, this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(6, 278, 539, 152);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the memo, as it leaves every other control.
    Memo1->setTabChangesFocus(true);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TEredmenyLap::MemoToOpinion);

    CreateButtons();
}

void TEredmenyLap::CreateGrid()
{
    StringGrid1 = new ResultsGrid(this, [this] { StringGrid1Click(); });
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(168, 60, 380, 191);
    StringGrid1->setFont(QFont(QStringLiteral("Arial"), 8));
    StringGrid1->setFrameShape(QFrame::NoFrame);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setTabKeyNavigation(false);
    StringGrid1->setWordWrap(false);
    StringGrid1->setTextElideMode(Qt::ElideNone);
    // Hidden before the cells exist: a shown header measures its texts.
    for (QHeaderView* header : {StringGrid1->horizontalHeader(), StringGrid1->verticalHeader()})
        header->hide();
    StringGrid1->setColumnCount(kColumnCount);
    StringGrid1->setRowCount(kRowCount);
    for (QHeaderView* header : {StringGrid1->horizontalHeader(), StringGrid1->verticalHeader()}) {
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    for (int column = 0; column < kColumnCount; ++column)
        StringGrid1->setColumnWidth(column, kColumnWidths[column] + kGridLine);
    StringGrid1->verticalHeader()->setDefaultSectionSize(kRowHeight + kGridLine);

    // The selected cell looks the same with and without the focus.
    QPalette palette = StringGrid1->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    palette.setColor(QPalette::Text, Qt::black);
    StringGrid1->setPalette(palette);

    // Header cells can be neither selected nor made current; drawn black, not greyed.
    const QColor fixedColour = palette.color(QPalette::Button);
    for (int row = 0; row < kRowCount; ++row)
        for (int column = 0; column < kColumnCount; ++column) {
            auto* item = new QTableWidgetItem;
            if (IsMatrixCell(column, row)) {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            } else {
                item->setFlags(Qt::NoItemFlags);
                item->setBackground(fixedColour);
                item->setForeground(QColor(Qt::black));
            }
            StringGrid1->setItem(row, column, item);
        }
}

void TEredmenyLap::CreateButtons()
{
    QFrame* panel = ButtonStrip(this, kPanelHeight);

    // Esc presses "mégse" (QDialog's reject); "súgó" has nothing bound to it.
    QPushButton* cancel = PictureButton(panel, "BitBtn3", QStringLiteral("mégse"), {54, 8, 98, 25},
                                        StandardIcon(QStyle::SP_DialogCancelButton));
    PictureButton(panel, "BitBtn2", QStringLiteral("&súgó"), {184, 8, 90, 25}, HelpIcon());
    QPushButton* close = PictureButton(panel, "BitBtn1", QStringLiteral("bezár"), {366, 9, 116, 25},
                                       StandardIcon(QStyle::SP_DialogCloseButton));
    close->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TEredmenyLap::FormCreate()
{
    for (int area = 0; area < kAreaCount; ++area) {
        SetCellText(0, AreaRow(area), Area(area).name);
        SetCellText(AreaColumn(area), 0, Area(area).code);
    }
    SetCellText(kCountColumn, 0, "NyP");
    SetCellText(kClassColumn, 0, "Oszt");
    // A grid starts on its first cell that can be selected.
    SelectOnly(kFixedColumns, kFixedRows);
}

bool TEredmenyLap::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TEredmenyLap::FormActivate()
{
    const ExaminationRecord& record = Examination();
    ShowSubjectName(FromCp1250(record.SubjectName));
    VSZiskola->setText(FromCp1250(record.Education.substr(0, 1)));
    VSZnem->setText(record.IsMale ? QStringLiteral("férfi") : QStringLiteral("nő"));
    for (QLabel* label : {VSZnev, VSZiskola, VSZnem})
        label->adjustSize();

    const ScoreTables& scores = record.Scores;
    for (int column = 0; column < kAreaCount; ++column)
        for (int row = 0; row < kAreaCount; ++row)
            SetCellText(AreaColumn(column), AreaRow(row), std::to_string(scores.ChoiceMatrix[row][column]));
    for (int area = 0; area < kAreaCount; ++area)
        SetCellText(kCountColumn, AreaRow(area), std::to_string(scores.ChosenCount[area]));
    for (int area = 0; area < kAreaCount; ++area)
        SetCellText(kClassColumn, AreaRow(area), std::to_string(scores.AreaClass[area]));

    // The memo shows the record's opinion, whoever replaced it.
    if (record.Opinion != (cutOpinion_ ? *cutOpinion_ : MemoLines()))
        OpinionToMemo();
}

// A name too long for its room ends in "…"; the tooltip holds it whole.
void TEredmenyLap::ShowSubjectName(const QString& name)
{
    VSZnev->setText(VSZnev->fontMetrics().elidedText(name, Qt::ElideRight, kNameRoom));
    VSZnev->setToolTip(name);
}

std::string TEredmenyLap::CellText(int column, int row) const
{
    return ToCp1250(StringGrid1->item(row, column)->text());
}

void TEredmenyLap::SetCellText(int column, int row, const std::string& text)
{
    StringGrid1->item(row, column)->setText(FromCp1250(text));
}

void TEredmenyLap::SelectOnly(int column, int row)
{
    StringGrid1->setCurrentCell(row, column, QItemSelectionModel::ClearAndSelect);
}

void TEredmenyLap::StringGrid1Click()
{
    const int column = StringGrid1->currentColumn();
    const int row = StringGrid1->currentRow();
    if (!IsMatrixCell(column, row))
        return;
    const int rowArea = row - kFixedRows;
    const int columnArea = column - kFixedColumns;
    const int mirrorColumn = AreaColumn(rowArea);
    const int mirrorRow = AreaRow(columnArea);
    const std::string comparison =
        ComparisonText(rowArea, columnArea, CellText(column, row), CellText(mirrorColumn, mirrorRow));
    SelectOnly(mirrorColumn, mirrorRow);
    StringGrid1->setToolTip(FromCp1250(comparison));
}

std::vector<std::string> TEredmenyLap::MemoLines() const
{
    return OpinionLines(ToCp1250(RawText(Memo1)));
}

void TEredmenyLap::MemoToOpinion()
{
    if (!cutOpinion_)
        Examination().Opinion = MemoLines();
}

void TEredmenyLap::OpinionToMemo()
{
    const std::vector<std::string>& opinion = Examination().Opinion;
    // Set before the text, whose change would otherwise be taken for typing.
    if (FitsTheMemo(opinion))
        cutOpinion_.reset();
    else
        cutOpinion_ = opinion;
    Memo1->setReadOnly(cutOpinion_.has_value());
    Memo1->setPlainText(cutOpinion_ ? CutOpinionText(opinion) : FromCp1250(OpinionText(opinion)));
}

void TEredmenyLap::done(int result)
{
    if (FormClose())
        QDialog::done(result);
}

// Whether the window may close.
bool TEredmenyLap::FormClose()
{
    // The opinion typed since the last answer survives a crash as well.
    AutosaveChanges();
    // The record holds the memo's text as typed, or the whole of a cut one.
    if (RunReported(FileTask::WriteOpinion, paths::OpinionSideFile(),
                    [] { WriteOpinionSideFile(Examination().Opinion); })) {
        lastCloseFailed_ = false;
        return true;
    }
    // The examiner has been told. A second failure in a row closes the window
    // all the same: the opinion stays in the memo and in the record.
    const bool closeAnyway = lastCloseFailed_;
    lastCloseFailed_ = !closeAnyway;
    return closeAnyway;
}
