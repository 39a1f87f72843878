// Whether the tests were built under AddressSanitizer: its shadow memory and quarantine change
// what address-space limits and resident-size bounds a test can hold to.
#pragma once

namespace testutil {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

} // namespace testutil
