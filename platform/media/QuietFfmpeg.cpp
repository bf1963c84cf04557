/*
 * Silences FFmpeg's process-wide log once, whichever thread asks for it first.
 */
#include "platform/media/QuietFfmpeg.h"

extern "C" {
#include <libavutil/log.h>
}

#include <mutex>

namespace platform {
void QuietFfmpeg() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}
}  // namespace platform
