// Shared code of the companion commands lives in tools/*.cpp; this unit
// names the build so every command can report it.
const char* ToolsVersion() { return "vovoz4 tools 1.0"; }
