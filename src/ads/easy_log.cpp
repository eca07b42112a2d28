/*
 * Forwards a line to the shared manager's own log, dropping it silently when no manager is alive.
 */
#include "ads/easy_log.h"

#include "ads/ads_manager.h"
#include "platform/core/log.h"

namespace mc {

void EasyLog::Log(std::string_view text) {
  AdsManager* manager = AdsManager::Get();
  if (manager && manager->showLogs) manager->log().info(text);
}

}  // namespace mc
