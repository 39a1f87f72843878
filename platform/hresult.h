#pragma once
// COM-style status codes for helpers that report success or failure this way: 0 for success, a
// negative value for failure, so callers test for a negative value.
#include <cstdint>

using HRESULT = int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);

inline constexpr bool Succeeded(HRESULT hr)
{
    return hr >= 0;
}
inline constexpr bool Failed(HRESULT hr)
{
    return hr < 0;
}
