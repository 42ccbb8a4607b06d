#pragma once

#include <string>

namespace talvex {

// Where `make web` puts the browser player: $TALVEX_WEB_BUILD when set,
// otherwise build-web/ of the source tree this program was built from.
std::string DefaultWebBuildFolder();

}  // namespace talvex
