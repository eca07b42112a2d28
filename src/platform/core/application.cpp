/*
 * Opens web addresses in the user's browser through xdg-open, after checking the scheme and
 * refusing spaces and control characters. Headless runs only log the address and report success.
 */
#include "platform/core/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "platform/core/world.h"

extern char** environ;

namespace mc {

namespace {

bool webAddress(std::string_view url) {
  auto starts = [&](std::string_view p) {
    if (url.size() <= p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  for (char ch : url)
    if (std::iscntrl(static_cast<unsigned char>(ch)) || ch == ' ') return false;
  return true;
}

}  // namespace

bool Application::openUrl(std::string_view url) {
  if (!webAddress(url)) {
    world_.log().warning("Refused to open \"" + std::string(url) + "\": not a web address");
    return false;
  }
  // A string_view need not end in a null character, which the argument list requires.
  const std::string address(url);
  if (headless) {
    world_.log().info("Open URL: " + address);
    return true;
  }
  // The address is one argument of the opener: no shell sees it.
  const char* argv[] = {"xdg-open", address.c_str(), nullptr};
  pid_t pid = 0;
  int rc =
      posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  // Zero means only that the opener was started; its own result is not looked at.
  if (rc != 0) {
    world_.log().warning("Could not start xdg-open for " + address);
    return false;
  }
  // Waiting on a separate thread keeps the caller from blocking until the opener exits.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // no zombie left behind
  return true;
}

}  // namespace mc
