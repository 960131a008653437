/*
 * A dialog for opening saved examinations, with a drive selector, a folder tree, a list of .plr
 * files and a read-only preview of the selected file. Each program-requested showing calls
 * SetDirectory with the archive folder, which stores directory_ and then fills the drives, folders
 * and files from it. Choosing a drive or folder goes through SetDirectory again, and choosing a
 * row takes SelectedFile from files_ by index and previews it. The open button loads SelectedFile
 * only once the current examination may be replaced, and closes the dialog after a successful load
 * or at once when no file is chosen.
 */
#include "examination/nyit.h"

#include "examination/save_load.h"
#include "examination/save_question.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/report.h"
#include "runtime/textfile.h"
#include "ui/forms.h"
#include "ui/look.h"

#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The item data slot holding each folder item's absolute path, read back by DirectoryChosen.
constexpr int kPathRole = Qt::UserRole;

// The preview shows a file's start: an examination is a few kilobytes, and a
// huge file would freeze the window.
constexpr std::size_t kPreviewSize = 64 * 1024;

// The file's lines as the runtime reads them, one per preview line, and a
// last line that says so when the file goes on beyond what is shown.
QString PreviewText(const Path& path)
{
    try {
        // At most kPreviewSize bytes are read and cut is set when more follow, so a line crossing
        // the limit shows only its first part.
        const FileStart start = ReadFileStart(path, kPreviewSize);
        TextFileReader reader = TextFileReader::FromContent(start.bytes);
        QStringList lines;
        std::string line;
        while (reader.readLine(line))
            lines << FromCp1250(line);
        if (start.cut)
            lines << QStringLiteral("[... a fájl folytatódik: csak az első 64 KiB látszik ...]");
        return lines.join(QLatin1Char('\n'));
    } catch (const InOutError&) {
        throw CannotOpenFile(path);
    }
}

QString ExistingFolder(QString path)
{
    QDir dir(path);
    // Stops as soon as the folder exists or cdUp fails; if it still does not exist then, the file
    // system root is shown instead.
    while (!dir.exists() && dir.cdUp()) {
    }
    return dir.exists() ? dir.absolutePath() : QDir::rootPath();
}

QString DriveCaption(const QStorageInfo& volume)
{
    const QString root = QDir::toNativeSeparators(volume.rootPath());
    const QString name = volume.displayName();
    return name.isEmpty() || name == volume.rootPath() ? root : root + QStringLiteral(" [") + name + QLatin1Char(']');
}

QTreeWidgetItem* DirectoryItem(const QString& path, const QString& caption, QStyle::StandardPixmap icon,
                               const QStyle* style)
{
    // Created without a parent; the caller adds it to the tree, which then owns it.
    auto* item = new QTreeWidgetItem(QStringList(caption));
    item->setData(0, kPathRole, path);
    item->setIcon(0, style->standardIcon(icon));
    return item;
}

}

TNyitForm::TNyitForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NyitForm"));
    setWindowTitle(QStringLiteral("Elmentett vizsgálat megnyitása..."));
    resize(620, 440);
    CreateControls();
}

void TNyitForm::CreateControls()
{
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DirectoryListBox1 = new QTreeWidget(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setHeaderHidden(true);
    DirectoryListBox1->setRootIsDecorated(false);
    DirectoryListBox1->setIndentation(12);
    auto* label = new QLabel(QStringLiteral("a kijelölt fájl..."), this);
    label->setObjectName(QStringLiteral("Label1"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* left = new QVBoxLayout;
    left->addWidget(DriveComboBox1);
    left->addWidget(DirectoryListBox1, 1);
    left->addWidget(label);
    left->addWidget(Memo1, 1);
    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(8, 8, 8, 8);
    columns->addLayout(left, 3);
    columns->addWidget(FileListBox1, 2);

    QFrame* panel = ButtonStrip(this, 41);
    panel->setFixedHeight(41);
    Button1 = new QPushButton(QStringLiteral("Ezt nyitom meg"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto* buttons = new QHBoxLayout(panel);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(columns, 1);
    layout->addWidget(panel);

    // Drive and folder choices refill the whole dialog through SetDirectory; activated fires only
    // on the examiner's choice, so setCurrentIndex in FillDrives does not re-enter here.
    connect(DriveComboBox1, &QComboBox::activated, this, &TNyitForm::DriveChosen);
    connect(DirectoryListBox1, &QTreeWidget::itemActivated, this, &TNyitForm::DirectoryChosen);
    // A row change loads the selection and the preview, a selection change only enables the open
    // button, and a double click opens as the button does.
    connect(FileListBox1, &QListWidget::currentRowChanged, this, &TNyitForm::FileListBox1Click);
    connect(FileListBox1, &QListWidget::itemSelectionChanged, this, &TNyitForm::FileListBox1Change);
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this, &TNyitForm::Button1Click);
    connect(Button1, &QPushButton::clicked, this, &TNyitForm::Button1Click);
}

void TNyitForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a showing asked for by the program resets to the archive folder, not one the window
    // system makes, such as restoring from minimized.
    if (!event->spontaneous())
        FormActivate();
}

void TNyitForm::FormActivate()
{
    // FileChosen stays false until the examiner picks a row, so the open button closes without
    // loading until then.
    SetDirectory(paths::ArchiveDir().shown());
    FileChosen = false;
}

void TNyitForm::SetDirectory(const QString& path)
{
    // Set first, because the three fills all read directory_.
    directory_ = ExistingFolder(path);
    FillDrives();
    FillDirectories();
    FillFiles();
}

void TNyitForm::FillDrives()
{
    // The volume that holds the shown folder; it is added when mountedVolumes did not list it, so
    // the selector always has a current entry.
    const QString root = QStorageInfo(directory_).rootPath();
    DriveComboBox1->clear();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            DriveComboBox1->addItem(DriveCaption(volume), volume.rootPath());
    if (DriveComboBox1->findData(root) < 0)
        DriveComboBox1->addItem(QDir::toNativeSeparators(root), root);
    DriveComboBox1->setCurrentIndex(DriveComboBox1->findData(root));
}

// The folders from the drive's root down to the one shown, then its subfolders.
void TNyitForm::FillDirectories()
{
    DirectoryListBox1->clear();
    // Normalised through QDir so it compares equal with dir.absolutePath() in the walk below.
    const QString root = QDir(QStorageInfo(directory_).rootPath()).absolutePath();
    QStringList chain;
    // Prepends the shown folder and its ancestors below the root; isRoot ends the walk should the
    // volume root never match. Example: /home/u/arch on volume / gives /, /home, /home/u,
    // /home/u/arch.
    for (QDir dir(directory_); dir.absolutePath() != root && !dir.isRoot(); dir.cdUp())
        chain.prepend(dir.absolutePath());
    chain.prepend(root);

    QTreeWidgetItem* parent = nullptr;
    for (const QString& folder : chain) {
        const QString caption = folder == root ? QDir::toNativeSeparators(root) : QFileInfo(folder).fileName();
        QTreeWidgetItem* item = DirectoryItem(folder, caption, QStyle::SP_DirOpenIcon, style());
        if (parent)
            parent->addChild(item);
        else
            DirectoryListBox1->addTopLevelItem(item);
        parent = item;
    }
    const QDir shown(directory_);
    // parent is the shown folder's item here and is never null, because chain always holds at
    // least the root.
    for (const QString& name : shown.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        parent->addChild(DirectoryItem(shown.absoluteFilePath(name), name, QStyle::SP_DirClosedIcon, style()));
    DirectoryListBox1->expandAll();
    DirectoryListBox1->setCurrentItem(parent);
}

// The examination files in the examiner's alphabetical order ("Árvai" among
// the A's). Each row keeps its file's own name: one that is not UTF-8 shows
// its stray bytes as U+FFFD and still opens.
void TNyitForm::FillFiles()
{
    FileListBox1->clear();
    // files_ and the rows stay in the same order, so a row index picks its Path in
    // FileListBox1Click.
    files_ = FilesWithExtension(Path::FromQString(directory_), ".plr");
    // Case-insensitive Hungarian collation puts accented letters with their base letters.
    QCollator hungarian{QLocale(QLocale::Hungarian, QLocale::Hungary)};
    hungarian.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(files_.begin(), files_.end(),
              [&](const Path& a, const Path& b) { return hungarian(a.name().shown(), b.name().shown()); });
    for (const Path& file : files_)
        FileListBox1->addItem(file.name().shown());
}

void TNyitForm::DriveChosen(int index)
{
    SetDirectory(DriveComboBox1->itemData(index).toString());
}

void TNyitForm::DirectoryChosen(QTreeWidgetItem* item)
{
    SetDirectory(item->data(0, kPathRole).toString());
}

void TNyitForm::FileListBox1Click()
{
    FileChosen = false;
    const int row = FileListBox1->currentRow();
    if (row < 0)
        return;
    FileChosen = true;
    // The row indexes files_, which was sorted before the rows were added.
    SelectedFile = files_[static_cast<std::size_t>(row)];
    setWindowTitle(SelectedFile.shown());
    // Cleared first, so a failed read leaves the preview empty rather than showing the previous
    // file.
    Memo1->clear();
    RunReported(FileTask::PreviewExamination, SelectedFile, [this] { Memo1->setPlainText(PreviewText(SelectedFile)); });
}

void TNyitForm::FileListBox1Change()
{
    Button1->setEnabled(!FileListBox1->selectedItems().isEmpty());
}

void TNyitForm::Button1Click()
{
    if (FileChosen) {
        // A changed examination kept, or a file that does not load, keeps the
        // window open in the same folder.
        if (!MayReplaceExamination(this) || !LoadExamination(SelectedFile))
            return;
        // Replaces the name and birth date that LoadExamination put in the main window's caption
        // with the opened file's path.
        forms().MainWindow->setWindowTitle(SelectedFile.shown());
    }
    // Also reached when no file was chosen, closing the dialog without loading anything.
    accept();
}
