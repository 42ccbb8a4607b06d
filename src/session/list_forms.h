#pragma once

#include <memory>

#include "platform/dialog_request.h"
#include "platform/list_form.h"

namespace talvex {

// The list of a dialog request, over the request's values; nothing for a
// request that is not a list.
std::unique_ptr<ListModel> ListFor(DialogRequest& request);

}  // namespace talvex
