#pragma once
// "Elmentett vizsgálat megnyitása...": browses the disk for saved examinations,
// starting in the archive folder, shows the selected file as a preview and
// opens it into the current examination.
#include "runtime/path.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TNyitForm : public QDialog {
    Q_OBJECT
public:
    explicit TNyitForm(QWidget* parent = nullptr);

    // The folder whose examination files the file list shows.
    QString Directory() const { return directory_; }
    // Shows a folder, or its nearest existing parent when it does not exist;
    // the drive selector and the file list follow.
    void SetDirectory(const QString& path);

    QComboBox* DriveComboBox1 = nullptr;
    QTreeWidget* DirectoryListBox1 = nullptr;
    QListWidget* FileListBox1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;

public slots:
    void FileListBox1Click();
    void FileListBox1Change();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    // Every showing starts again in the archive folder and wants a new selection.
    void FormActivate();
    void FillDrives();
    void FillDirectories();
    void FillFiles();
    void DriveChosen(int index);
    void DirectoryChosen(QTreeWidgetItem* item);

    QString directory_;
    std::vector<Path> files_;  // the files of the list's rows, by the system's names
    Path SelectedFile;
    bool FileChosen = false;
};
