/*
 * Replaces a document by writing a temporary file beside it and renaming that over it. The target
 * is resolved first, then up to 20 random names are tried, and the old file's content stays
 * untouched until the rename. Once the temporary file is open, a failure also tries to remove it.
 */
#include "engine/file_write.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "script/text_format.h"

namespace talvex {

FileWriteResult WriteFileAtomically(const std::string& path, std::string_view content,
                                    std::string* reason) {
  namespace fs = std::filesystem;
  const auto because = [reason](std::string text) {
    if (reason != nullptr) *reason = std::move(text);
  };
  std::error_code resolved;
  // A link is written through: the document it points to is replaced, the
  // link stays. A directory cannot become a document.
  fs::path target = fs::weakly_canonical(fs::path(path), resolved);
  if (resolved) target = fs::path(path);
  if (fs::is_directory(target, resolved)) {
    because("it is a folder");
    return FileWriteResult::CannotCreate;
  }
  std::random_device entropy;
  fs::path temporary;
  std::ofstream out;
  int openError = 0;
  for (int attempt = 0; attempt < 20 && !out.is_open(); ++attempt) {
    temporary = target;
    // The name extends the target's own, so both share a folder and the rename stays within it.
    temporary += Format(".%08x.tmp", static_cast<unsigned>(entropy()));
    std::error_code exists;
    if (fs::exists(temporary, exists)) continue;
    errno = 0;
    out.open(temporary, std::ios::binary | std::ios::trunc);
    openError = errno;
  }
  if (!out.is_open()) {
    because(openError != 0 ? std::strerror(openError) : "it could not be created");
    return FileWriteResult::CannotCreate;
  }

  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  out.flush();
  // Saved at once, because close and the calls after it can change errno.
  const int writeError = errno;
  bool written = out.good();
  out.close();
  // Closing can fail as well, so the stream is checked again before the rename.
  written = written && !out.fail();

  std::error_code error;
  if (written) {
    const fs::file_status previous = fs::status(target, error);
    if (!error && fs::exists(previous)) fs::permissions(temporary, previous.permissions(), error);
    // A failure to copy the permissions is dropped here and does not hold up the rename; from now
    // on `error` speaks for the rename alone.
    error.clear();
    fs::rename(temporary, target, error);
  }
  if (!written || error) {
    because(error             ? error.message()
            : writeError != 0 ? std::strerror(writeError)
                              : "it could not be written whole");
    fs::remove(temporary, error);
    return FileWriteResult::WriteFailed;
  }
  return FileWriteResult::Ok;
}

}  // namespace talvex
