#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/OutputFile.h"

namespace vantrel {

// A CSV file written in whole rows: the sweep's and the node table's.
// Opened like the report (a pipe without a reader is refused, and the file
// is held against other writers until it is closed); "-" is standard
// output. Each block of rows goes out through one write loop on the
// handle, and a write that fails (a full disk) cuts the file back to the
// end of the last block written whole, so that no torn row is left.
class CsvFile {
public:
    CsvFile() = default;
    ~CsvFile();
    CsvFile(const CsvFile&) = delete;
    CsvFile& operator=(const CsvFile&) = delete;

    // False when the file cannot be created; OpenError() then says why.
    bool Open(const std::string& name);
    // 0, or the system's error code; after an error the file ends with the
    // last whole block.
    int Write(std::string_view rows);
    // 0, or the system's error code.
    int Close();

    // "standard output" for "-", otherwise the name.
    const std::string& Name() const { return name_; }
    // Why Open failed, in the system's words.
    std::string OpenError() const;

private:
    std::string name_;
    platform::FileHandle file_ = platform::NoFile;
    bool owned_ = false;
    std::uint64_t written_ = 0;
    int openError_ = 0;
    bool emptyName_ = false;
};

}  // namespace vantrel
