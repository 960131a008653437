#pragma once
// The progress line of a long export: "files done of total" on standard
// error, redrawn in place, shown only to someone watching a terminal.
#include <cstddef>
#include <ostream>
#include <string>

// Shown when standard error is a terminal and the CSV does not go to that
// same terminal, where the line would mix with the rows.
bool ShowsProgress(bool errorIsTerminal, bool csvToTerminal);

class ProgressLine {
public:
    ProgressLine(std::ostream& out, std::size_t total, bool shown);

    // One more file done; redrawn once per hundredth of the total at most.
    void fileDone();
    // Removes the line, so a message can take its place; the next file redraws it.
    void clear();

private:
    void draw();

    std::ostream& out_;
    std::size_t total_;
    bool shown_;
    std::size_t done_ = 0;
    std::size_t drawnLength_ = 0;
    std::size_t drawnStep_ = 0;
};
