// Animator controller files (JSON) through the loader, then played: every parameter set from
// the input's own bytes between steps, so the conditions and thresholds the file holds are met.
// A file is either refused with a message naming it, or plays without a fault.
#include <algorithm>

#include "FuzzSupport.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateMachine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::AnimatorControllerLoad load =
      engine::AnimatorController::FromText(fuzz::Text(data, size), "Fuzzed.controller.json");
  if (!load) {
    fuzz::ExpectNamed(load.error, "Fuzzed.controller.json: ");
    return 0;
  }
  engine::AnimatorStateMachine machine(load.controller);
  machine.SetLog([](const std::string&) {});
  const auto parameters = load.controller->Parameters();
  const auto transitions = load.controller->Transitions();
  for (std::size_t step = 0; step < 8; ++step) {
    const std::uint8_t byte = size ? data[step % size] : 0;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      const engine::AnimatorParameter& p = parameters[i];
      const bool on = ((byte >> (i % 8)) & 1) != 0;
      switch (p.type) {
        case engine::AnimatorParameterType::Bool:
          machine.SetBool(p.name, on);
          break;
        case engine::AnimatorParameterType::Trigger:
          if (on) machine.SetTrigger(p.name);
          break;
        case engine::AnimatorParameterType::Float:
          machine.SetFloat(p.name, on ? p.defaultFloat + 1.0f : -p.defaultFloat);
          break;
        case engine::AnimatorParameterType::Int: {
          // The thresholds the file tests this parameter against, and their neighbours.
          int value = p.defaultInt;
          for (const engine::AnimatorTransition& t : transitions)
            for (const engine::AnimatorCondition& c : t.conditions)
              if (c.parameter == static_cast<int>(i) && on)
                value = static_cast<int>(std::clamp(c.threshold, -1e9, 1e9));
          machine.SetInteger(p.name, value);
          break;
        }
      }
    }
    machine.Step(step % 3 == 0 ? 0.0f : 0.25f);
    if (machine.CurrentStateIndex() < 0 ||
        machine.CurrentStateIndex() >= static_cast<int>(load.controller->States().size()))
      fuzz::Broken("the animator left the controller's states");
    (void)machine.NormalizedTime();
  }
  return 0;
}
