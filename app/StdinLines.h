#pragma once
// The lines of standard input, for a script read from it (--script -). A wait for the next line
// also ends when a quit signal comes (QuitSignals), which a blocking read would not notice.
#include <string>

class StdinLines {
  public:
    // False at the end of input, on a read error, or once a quit was asked for.
    bool Next(std::string& line);

  private:
    std::string buffer_;
    bool ended_ = false;
};
