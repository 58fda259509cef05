/*
 * Gives the ad adapter interface its out-of-line virtual destructor.
 */
#include "common/ads/MobileAdsAdapter.h"

namespace Quillon::Common {

MobileAdsAdapter::~MobileAdsAdapter() = default;

}  // namespace Quillon::Common
