/*
 * Reports messages on the host's stream and answers them without asking anyone.
 */
#include "cli_host.h"

#include <ostream>

namespace talvex {

MessageAnswer CliUiHost::ShowMessage(std::string_view text, MessageButtons buttons) {
  m_err << "talvex-cli: " << text << '\n';
  return DefaultAnswer(buttons);
}

}  // namespace talvex
