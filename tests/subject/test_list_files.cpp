/*
 * Checks the list-file helpers on bytes and on real files. ListItems splits a file into drop-down
 * items at CR, LF or CR LF, and EditorText turns each lone line end into CR LF. ListFile maps only
 * the exact selectors "vv" and "isk" to their paths. The Read and Write functions apply the same
 * rules in a temporary folder and report failures with the file's path.
 */
#include <gtest/gtest.h>

#include "runtime/errors.h"
#include "runtime/paths.h"
#include "subject/list_files.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A CR LF pair is one line end, but LF then CR, or CR then CR LF, end two lines; a last line
// without an end still becomes an item, and a final line end adds no empty item.
TEST(ListFilesTest, DropDownItemsAreTheLinesWhateverTheirEnds)
{
    struct Case {
        const char* name;
        std::string file;
        Lines items;
    };
    // For example "a\r\n\r\nb\r\n" gives three items because the second CR LF ends an empty line,
    // while "a\r\n\r\n" gives only "a" and "".
    const Case cases[] = {
        {"CR LF", "Kov\xE1" "cs\r\nSzab\xF3\r\n", {"Kov\xE1" "cs", "Szab\xF3"}},
        {"lone CR", "a\rb\r", {"a", "b"}},
        {"lone LF", "a\nb\n", {"a", "b"}},
        {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"empty middle line", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"empty middle line, lone ends", "a\n\nb\r\rc", {"a", "", "b", "", "c"}},
        {"no final line end", "a: 8 \xE1ltal\xE1nos\r\ng: gimn\xE1zium", {"a: 8 \xE1ltal\xE1nos", "g: gimn\xE1zium"}},
        {"LF before CR ends two lines", "a\n\rb", {"a", "", "b"}},
        {"CR before CR LF ends two lines", "a\r\r\nb", {"a", "", "b"}},
        {"blanks are part of the item", "  a: 8 \r\n \r\n", {"  a: 8 ", " "}},
        {"empty file", "", {}},
        {"only a line end", "\r\n", {""}},
        {"only a last line", "x", {"x"}},
        {"two line ends at the end", "a\r\n\r\n", {"a", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListItems(c.file), c.items) << c.name;
}

TEST(ListFilesTest, EditorShowsTheFileWithEveryLoneLineEndAsCrLf)
{
    struct Case {
        const char* name;
        std::string file;
        std::string editor;
    };
    const Case cases[] = {
        {"CR LF stays", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"lone LF", "a\nb\n", "a\r\nb\r\n"},
        {"lone CR", "a\rb\r", "a\r\nb\r\n"},
        {"no final line end stays missing", "a\nb", "a\r\nb"},
        {"empty middle line", "a\n\nb", "a\r\n\r\nb"},
        {"LF CR is two line ends", "a\n\rb", "a\r\n\r\nb"},
        {"CR CR LF is two line ends", "a\r\r\nb", "a\r\n\r\nb"},
        {"other bytes unchanged", "\xF5\xFB\xD5\xDB\t\x1A\xA0 x", "\xF5\xFB\xD5\xDB\t\x1A\xA0 x"},
        {"empty", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditorText(c.file), c.editor) << c.name;
}

TEST(ListFilesTest, SelectorNamesItsFileExactly)
{
    EXPECT_EQ(ListFile("vv"), paths::ExaminersList());
    EXPECT_EQ(ListFile("isk"), paths::EducationList());
    // Matching is exact, so other case, trailing blanks, extensions and prefixes give no file.
    for (const char* other : {"", "VV", "Isk", "vv ", "isk.txt", "v"})
        EXPECT_EQ(ListFile(other), std::nullopt) << other;
    EXPECT_EQ(ListSelector(), "");
}

using ListFileIoTest = TempFolderTest;

// Reading converts line ends as ListItems and EditorText do, but writing stores the text byte for
// byte, and an empty text leaves an empty file.
TEST_F(ListFileIoTest, ReadsWholeFilesAndWritesTheEditorsTextByteForByte)
{
    write("vv.txt", "a\nb\r\r\nc");
    EXPECT_EQ(ReadListItems(path("vv.txt")), (Lines{"a", "b", "", "c"}));
    EXPECT_EQ(ReadEditorText(path("vv.txt")), "a\r\nb\r\n\r\nc");

    const std::string text = "\xC9va\r\n\r\n  Bal\xE1zs \r\nx";
    WriteEditorText(path("vv.txt"), text);
    EXPECT_EQ(read("vv.txt"), text);
    WriteEditorText(path("vv.txt"), "");
    EXPECT_EQ(read("vv.txt"), "");
}

// isk.txt is not written here and the folder nincs does not exist, so reading cannot open and
// writing cannot create; each message ends with the Bytes form of the path.
TEST_F(ListFileIoTest, FailuresCarryTheWholeFileMessages)
{
    const Path missing = path("isk.txt");
    const Path noFolder = path("nincs/isk.txt");
    EXPECT_EQ(failure([&] { ReadListItems(missing); }), "Cannot open file " + Bytes(missing));
    EXPECT_EQ(failure([&] { ReadEditorText(missing); }), "Cannot open file " + Bytes(missing));
    EXPECT_EQ(failure([&] { WriteEditorText(noFolder, "a"); }), "Cannot create file " + Bytes(noFolder));
}

}
