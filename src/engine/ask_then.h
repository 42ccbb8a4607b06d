#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/object_handle.h"
#include "engine/sim.h"
#include "model/kind_cast.h"
#include "platform/dialog_request.h"
#include "platform/ui_host.h"

namespace talvex {

// Asks the world's host for the dialog of values; when the person accepts,
// accepted gets the edited values. On the desktop that happens before this
// returns; a page answers later, so accepted must find what it changes again
// (an ObjectHandle, a type's name) rather than hold on to it. The answer
// belongs to the change that asked: its lines are one undo step with it.
// answered gets the edited values, or null when the person cancelled.
template <class Values>
void AskThenAnswer(CSim& sim, Values values, std::function<void(const Values*)> answered) {
  std::shared_ptr<DialogRequest> request = DialogRequest::Owning(std::move(values));
  sim.Host().AskLater(
      request, [&sim, request, label = sim.OpenChangeLabel(), answered = std::move(answered)] {
        std::optional<CSim::ChangeScope> change;
        if (label) change.emplace(sim, *label);
        answered(request->accepted ? request->Get<Values>() : nullptr);
      });
}

// accepted only on OK; closed, when given, runs first whatever the answer.
template <class Values>
void AskThen(CSim& sim, Values values, std::function<void(const Values&)> accepted,
             std::function<void()> closed = {}) {
  AskThenAnswer<Values>(
      sim, std::move(values),
      [accepted = std::move(accepted), closed = std::move(closed)](const Values* edited) {
        if (closed) closed();
        if (edited != nullptr) accepted(*edited);
      });
}

// Shows a dialog that acts through the callbacks in its values while it is
// open, until the person closes it (they may outlive this call).
template <class Values>
void ShowLater(CSim& sim, Values values) {
  std::shared_ptr<DialogRequest> request = DialogRequest::Owning(std::move(values));
  sim.Host().AskLater(request, [request] {});
}

// ShowLater for a dialog over a view model it shares.
template <class Values>
void ShowSharedLater(CSim& sim, std::shared_ptr<Values> model) {
  std::shared_ptr<DialogRequest> request = SharedRequest<Values>(std::move(model));
  sim.Host().AskLater(request, [request] {});
}

// AskThen for a dialog about one object: accepted gets the object again,
// and is not called when it has left the world meanwhile.
template <class Kind, class Values>
void AskAbout(Kind& object, Values values, std::function<void(Kind&, const Values&)> accepted) {
  CSim& sim = *object.Sim();
  AskThen<Values>(
      sim, std::move(values),
      [&sim, handle = ObjectHandle(&object), accepted = std::move(accepted)](const Values& edited) {
        if (CSimObject* found = handle.Resolve(sim)) {
          accepted(*KindCast<Kind>(found), edited);
        }
      });
}

}  // namespace talvex
