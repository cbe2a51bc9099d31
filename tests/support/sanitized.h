#pragma once
// MORVANE_SANITIZED where the tests run under AddressSanitizer or UndefinedBehaviorSanitizer,
// which make the long sweeps several times slower: those take a sample there.

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define MORVANE_SANITIZED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MORVANE_SANITIZED
#endif
