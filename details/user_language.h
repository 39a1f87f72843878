#pragma once
// The user's language as a Windows language identifier (LANGID), for choosing among the languages
// of a resource as the platform's resource loader does.
#include <cstdint>
#include <optional>
#include <string_view>

// The identifier of a POSIX locale name such as "de_CH.UTF-8" or "pt_BR": the language with the
// country's sub-language where we know it, else with the default sub-language. Nothing for "C",
// "POSIX" and languages we do not know.
std::optional<uint16_t> LanguageIdOfLocale(std::string_view locale);
// The language of the user's messages: LC_ALL, else LC_MESSAGES, else LANG, as POSIX orders them.
std::optional<uint16_t> UserLanguageId();
