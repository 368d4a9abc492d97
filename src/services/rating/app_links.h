#pragma once

#include <string>

namespace Orvane::Base::AppRate::Infrastructure {

// Links that leave the application: the store page of this application and the system's opener.
class AppLinks {
 public:
  AppLinks() = delete;

  // The store's app-details deep link for this application's package identifier.
  static std::string StoreAppDetails();
  // On Android the store page of this application, through the native popups plugin, with the link
  // written to the log; on other platforms nothing.
  static void RedirectToStorePage();
  static void Open(const std::string& url);
};

}  // namespace Orvane::Base::AppRate::Infrastructure
