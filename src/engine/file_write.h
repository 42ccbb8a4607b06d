#pragma once

#include <string>
#include <string_view>

namespace talvex {

enum class FileWriteResult { Ok, CannotCreate, WriteFailed };

// Writes content to a new file beside path and renames it over path only
// once it is complete, so that a failed write never destroys what was there.
// An existing file's permissions are kept.
FileWriteResult WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace talvex
