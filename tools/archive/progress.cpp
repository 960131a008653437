/*
 * Keeps one line on the stream that overwrites itself, counting files done out of the total.
 * fileDone counts each file and redraws only when the whole percentage changes, and clear blanks
 * the line so a message can be written in its place.
 */
#include "tools/archive/progress.h"

bool ShowsProgress(bool errorIsTerminal, bool csvToTerminal)
{
    return errorIsTerminal && !csvToTerminal;
}

ProgressLine::ProgressLine(std::ostream& out, std::size_t total, bool shown)
    : out_(out), total_(total), shown_(shown && total > 0)
{
}

void ProgressLine::fileDone()
{
    ++done_;
    if (!shown_)
        return;
    // The step is a whole percent: 7 of 250 files gives 2. A redraw happens on the first draw or
    // after a clear, on a new percent, and on the last file.
    const std::size_t step = done_ * 100 / total_;
    if (drawnLength_ == 0 || step != drawnStep_ || done_ == total_)
        draw();
    drawnStep_ = step;
}

void ProgressLine::clear()
{
    if (drawnLength_ == 0)
        return;
    // Spaces as long as the drawn text overwrite it, and the second CR returns the cursor to
    // column 0.
    out_ << '\r' << std::string(drawnLength_, ' ') << '\r' << std::flush;
    drawnLength_ = 0;
}

void ProgressLine::draw()
{
    const std::string text = std::to_string(done_) + " of " + std::to_string(total_) + " files";
    out_ << '\r' << text << std::flush;  // the count only grows, so the new text covers the old
    drawnLength_ = text.size();
}
