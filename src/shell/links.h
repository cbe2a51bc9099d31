#pragma once

// The program's two fixed link items and what their labels show.

#include <string_view>

namespace shell {

// Label34 in the main window shows it and OpenLink opens it.
inline constexpr char16_t webAddress[] = u"https://www.morvane.example";

// Label2 in the About window shows the address; OpenLink opens the mail item.
inline constexpr char16_t supportAddress[] = u"support@morvane.example";
inline constexpr char16_t mailItem[] = u"mailto:support@morvane.example";

static_assert(std::u16string_view(mailItem).starts_with(u"mailto:") &&
                  std::u16string_view(mailItem).substr(7) == supportAddress,
              "the mail item is the shown address with mailto: in front");

} // namespace shell
