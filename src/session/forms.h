#pragma once

#include <memory>
#include <vector>

#include "platform/dialog_request.h"
#include "platform/form.h"

namespace talvex {

// The form of a dialog request, bound to the request's values; nothing for a
// request that is not a form (a list chooser, the Interactions view). Every
// front end answers a form request through this: adding a dialog is its
// form's description and one entry in this file's list.
std::unique_ptr<FormModel> FormFor(DialogRequest& request);

// A request of default values for every form, for tests and galleries.
std::vector<std::shared_ptr<DialogRequest>> EveryFormRequest();

}  // namespace talvex
