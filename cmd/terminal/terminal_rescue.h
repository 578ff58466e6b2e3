#pragma once
// The terminal given back from inside a crash of the form (a fault, or the
// C library's abort on a broken heap), where nothing of the terminal
// library may run: its heap may be what broke. What the form's screen is
// left by, and the modes to go back to, are kept beforehand; giving them
// back uses async-signal-safe calls only (tcsetattr, fcntl, write, poll).

#include <termios.h>

#include <string_view>

namespace cmd {

/// Keeps, for RescueTerminal: the terminal `fd`, its `modes` from before the
/// form, and `leave`, the bytes that take the form's screen away (attributes
/// off, cursor shown, keypad off, the alternate screen left). A `leave`
/// longer than 1 KiB is cut there.
void ArmTerminalRescue(int fd, const termios& modes, std::string_view leave);

/// From now on RescueTerminal does nothing: the terminal is given back the
/// ordinary way.
void DisarmTerminalRescue();

/// Async-signal-safe: sets the terminal's modes back, then writes the kept
/// bytes, as many as it takes within half a second (a terminal stopped by
/// Ctrl-S, or whose reader has stalled, does not hold the run up), once.
/// False, doing nothing, when not armed.
bool RescueTerminal();

}  // namespace cmd
