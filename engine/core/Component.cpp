/*
 * Gives components short calls to the engine's services, reached from the owning object through
 * its scene. Switching goes to the lifecycle, while routines and delayed calls go to the scheduler
 * together with this component. owner_ starts out null, so these calls need a component that is
 * already attached to an object.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }
const Time& Component::time() const { return engine().time(); }

void Component::SetEnabled(bool enabled) {
  // Setting the same value again must not activate or deactivate the component twice.
  if (enabled_ == enabled) return;
  // Changed before the lifecycle is told, so code that runs from there already sees the new value
  // in enabled().
  enabled_ = enabled;
  if (enabled) {
    engine().lifecycle().Activate(*this);
  } else {
    engine().lifecycle().Deactivate(*this);
  }
}

bool Component::CallOperation(std::string_view name, const OperationArg& arg) {
  // Filled anew on each call through the virtual DescribeOperations, so no component has to store
  // a table.
  OperationTable operations;
  DescribeOperations(operations);
  switch (operations.Call(name, arg)) {
    case OperationTable::CallResult::Done:
      return true;
    case OperationTable::CallResult::UnknownOperation:
      Log::Error(std::string(TypeName()) + " on " + owner_->Path() + " has no operation " +
                 std::string(name));
      return false;
    case OperationTable::CallResult::WrongArgument:
      Log::Error(std::string(TypeName()) + "." + std::string(name) + " on " + owner_->Path() +
                 " cannot take the argument " + ToString(arg));
      return false;
  }
  return false;
}

void Component::StartRoutine(std::string name, Routine routine) {
  engine().scheduler().StartRoutine(*this, std::move(name), std::move(routine));
}
void Component::StopRoutine(std::string_view name) {
  engine().scheduler().StopRoutine(*this, name);
}
void Component::StopAllRoutines() { engine().scheduler().StopRoutines(*this); }
bool Component::IsRoutineRunning(std::string_view name) const {
  return engine().scheduler().IsRoutineRunning(*this, name);
}

void Component::Invoke(std::string name, double delay) {
  // Passes -1.0 where InvokeRepeating passes its period, since this call has none.
  engine().scheduler().Invoke(*this, std::move(name), delay, -1.0);
}
void Component::InvokeRepeating(std::string name, double delay, double period) {
  engine().scheduler().Invoke(*this, std::move(name), delay, period);
}
void Component::CancelInvoke(std::string_view name) {
  engine().scheduler().CancelInvoke(*this, name);
}
void Component::CancelInvoke() { engine().scheduler().CancelInvokes(*this); }
bool Component::IsInvoking(std::string_view name) const {
  return engine().scheduler().IsInvoking(*this, name);
}

}  // namespace engine
