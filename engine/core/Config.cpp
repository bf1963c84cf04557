/*
 * The one settings record, holding its default member values until changed.
 */
#include "engine/core/Config.h"

ConfigRecord Config;
