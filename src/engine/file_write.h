#pragma once

#include <string>
#include <string_view>

namespace talvex {

enum class FileWriteResult { Ok, CannotCreate, WriteFailed };

// Writes content to a new file beside path and renames it over path only
// once it is complete, so that a failed write never destroys what was there.
// An existing file's permissions are kept. A failure's cause, in words
// ("Permission denied"), goes to reason when one is given.
FileWriteResult WriteFileAtomically(const std::string& path, std::string_view content,
                                    std::string* reason = nullptr);

}  // namespace talvex
