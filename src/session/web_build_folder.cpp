/*
 * Picks the browser player's folder; an environment variable set to nothing counts as unset.
 */
#include "session/web_build_folder.h"

#include <cstdlib>

namespace talvex {

std::string DefaultWebBuildFolder() {
  if (const char* folder = std::getenv("TALVEX_WEB_BUILD"); folder != nullptr && *folder != '\0') {
    return folder;
  }
  return TALVEX_SOURCE_WEB_BUILD;
}

}  // namespace talvex
