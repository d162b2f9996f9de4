// Placeholder until the dialog lands.
#pragma once

inline void InstallChannelDialogs() {}
