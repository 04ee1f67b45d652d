/*
 * Times the coin offers that are paid for by watching an advert. ViewAds pays and stamps the time
 * only when GetRemainSeconds reports no wait left.
 */
#include <algorithm>
#include <climits>

#include "core/Debug.h"
#include "core/QXUtil.h"
#include "data/UserData.h"

namespace glumhop {

UserData::CurrencyInfo::CurrencyInfo(const TableContext_Data* table) {
    if (!table) return;
    for (const auto& row : table->currency_list)
        if (row && row->purchase_type == PurchaseType::ADS)
            lastAdsTimeDict.try_emplace(row->idx, DateTime::MinValue());
}

// An existing time is kept, so refreshing does not restart a wait; an offer that is no longer ADS
// loses its entry.
void UserData::CurrencyInfo::RefreshDictionary(const Currency_Node& data) {
    if (data.purchase_type == PurchaseType::ADS)
        lastAdsTimeDict.try_emplace(data.idx, DateTime::MinValue());
    else
        lastAdsTimeDict.erase(data.idx);
}

int UserData::CurrencyInfo::GetRemainSeconds(const Currency_Node& data) {
    RefreshDictionary(data);
    if (data.purchase_type != PurchaseType::ADS) return 0;
    const DateTime last = lastAdsTimeDict.at(data.idx);
    if (last.IsMinValue()) return 0;
    const std::optional<int> shopAdTime = UserDataContext::shopAdTimeSeconds();
    // The shop-wide seconds take precedence over the row's minutes. Last taken at 12:00 with a
    // purchase_value of 30, the offer returns at 12:30, so 12:20 gives 600; a shop time of 60
    // would have freed it at 12:01.
    const DateTime next =
        shopAdTime ? last.AddSeconds(*shopAdTime) : last.AddMinutes(data.purchase_value);
    const DateTime now = DateTime::FromTimePoint(QXUtil::GetTime());
    if (next <= now) return 0;
    return static_cast<int>(std::min<std::int64_t>(next.WholeSecondsSince(now), INT_MAX));
}

void UserData::CurrencyInfo::ViewAds(const Currency_Node& data) {
    if (data.purchase_type != PurchaseType::ADS) {
        Debug::LogWarningFormat("요청한 테이블 데이터는 광고가 아닙니다. 확인해주세요. > {}/{}",
                                data.idx, EnumName(data.purchase_type));
        return;
    }
    // During the wait nothing happens: no new stamp, no coins, no event.
    if (GetRemainSeconds(data) > 0) return;
    lastAdsTimeDict[data.idx] = DateTime::FromTimePoint(QXUtil::GetTime());
    if (link_.owner) link_.owner->commonInfo.UpdateCoin(data.coin_value);
    QXUtil::Send<GameEventType::Watch_Ads_Currency_Complete>();
}

}  // namespace glumhop
