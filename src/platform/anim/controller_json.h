#pragma once
// Reads a controller description from JSON text:
//
// {
//   "parameters": [ {"name": "attack", "type": "trigger"},
//                   {"name": "velocity", "type": "float", "default": 0} ],
//   "layers": [ {
//     "name": "Base", "weight": 1, "default_state": "Default", "ik_pass": true,
//     "states": [ {"name": "Default", "length": 1, "loop": true},
//                 {"name": "Attack1", "tag": "attack", "length": 1, "speed": 1},
//                 {"name": "Run", "length": 0.8, "loop": true, "locomotion": true,
//                  "speed_parameter": "runRate"} ],
//     "transitions": [
//       {"from": "Default", "to": "Attack1", "duration": 0.1,
//        "conditions": [ {"parameter": "attack", "mode": "If"} ]},
//       {"from": "Attack1", "to": "Default", "has_exit_time": true, "exit_time": 1},
//       {"from_any_state": true, "to": "dead", "can_transition_to_self": false,
//        "conditions": [ {"parameter": "dead", "mode": "If"} ]} ] } ]
// }
//
// Parameter types: trigger, bool, int, float ("default" optional; triggers have none). Modes: If,
// IfNot, Greater, Less, Equals, NotEqual ("threshold" required for the last four). Optional
// fields take the defaults of animator_controller_desc.h; an "exit_time" alone implies
// "has_exit_time". Unknown fields are faults, so a misspelt one is not silently ignored.

#include <string_view>

#include "platform/anim/animator_controller_desc.h"
#include "platform/core/result.h"

namespace platform {

/// Parses and validates a controller description; every fault names `source_name`, the entry
/// (parameter, layer, state or transition, by index and name) and the field.
Result<AnimatorControllerDesc> load_controller_json(std::string_view text,
                                                    std::string_view source_name);

}  // namespace platform
