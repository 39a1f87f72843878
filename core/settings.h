#pragma once
// The settings that outlive a run: read once at start-up, changed in memory, written at a normal
// exit. The values live in Process(); stored with QSettings ("Orrindale Software", "Tavrel"), group
// "Settings".
#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The maker's and the program's names: the settings and the recent-file list are stored under
// them, and the About box shows them.
inline constexpr const char* kOrganizationName = "Orrindale Software";
inline constexpr const char* kApplicationName = "Tavrel";

// Reads the eleven values of Process(); an absent or unusable value yields its default.
void LoadSettings();
// Writes the eleven values.
void SaveSettings();
// Where both folder settings start on a first run: the user's documents folder, else home.
std::string DefaultDocumentsFolder();

// The main window's placement record, 44 bytes little-endian.
namespace win {

struct WINDOWPLACEMENT {
    uint32_t length = 44;
    uint32_t flags = 0;
    uint32_t showCmd = 0;
    int32_t ptMinPositionX = 0, ptMinPositionY = 0;
    int32_t ptMaxPositionX = 0, ptMaxPositionY = 0;
    int32_t rcNormalLeft = 0, rcNormalTop = 0, rcNormalRight = 0, rcNormalBottom = 0;
};
// The show states it records (SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED).
inline constexpr uint32_t kShowNormal = 1;
inline constexpr uint32_t kShowMinimized = 2;
inline constexpr uint32_t kShowMaximized = 3;

} // namespace win

std::array<uint8_t, 44> EncodeWindowPlacement(const win::WINDOWPLACEMENT& wp);
// Fails unless the bytes are exactly 44 long.
std::optional<win::WINDOWPLACEMENT> DecodeWindowPlacement(const std::string& bytes);
// Read and write the stored value "WindowPlacement" of group Settings.
std::optional<win::WINDOWPLACEMENT> ReadWindowPlacement();
void WriteWindowPlacement(const win::WINDOWPLACEMENT& wp);
