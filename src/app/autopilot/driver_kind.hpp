#pragma once
// Who drives the bus in a headless run: the autopilot, with instant and exact control of every
// input, or the same planner limited as a person at a keyboard is (KeyboardDriver).
namespace app::autopilot {

enum class DriverKind { autopilot, keyboard };

}  // namespace app::autopilot
