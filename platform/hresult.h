#pragma once
// COM-style status codes for helpers that report success or failure this way: 0 for success, a
// negative value for failure, so callers test for a negative value.
#include <cstdint>

namespace win {

using HRESULT = int32_t;
inline constexpr HRESULT kOk = 0;                                   // S_OK
inline constexpr HRESULT kFail = static_cast<HRESULT>(0x80004005u); // E_FAIL

} // namespace win

inline constexpr bool Succeeded(win::HRESULT hr)
{
    return hr >= 0;
}
inline constexpr bool Failed(win::HRESULT hr)
{
    return hr < 0;
}
