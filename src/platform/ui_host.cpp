/*
 * Picks the answer that commits to nothing: Cancel where offered, otherwise No, and Ok for a plain
 * notice.
 */
#include "platform/ui_host.h"

namespace talvex {

MessageAnswer DefaultAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel: return MessageAnswer::Cancel;
    case MessageButtons::YesNo: return MessageAnswer::No;
  }
  return MessageAnswer::Cancel;
}

}  // namespace talvex
