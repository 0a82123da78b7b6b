#pragma once
// Reply records of the story service: the shop. Plain members named as in the
// replies; a new record holds 0 and nulls (see record_reader.h).

#include <cstdint>

#include "net/records/record_reader.h"

namespace net {

struct ShopItemInfo {
  std::int32_t id = 0;
  Text price;
  std::int32_t count = 0;
  std::int32_t pricetype = 0;
  Text productName;
  Text GamePriceName;
  Text DiscountName;
  std::int32_t IconID = 0;
};
REDBLUE_REPLY_RECORD(ShopItemInfo, id, price, count, pricetype, productName, GamePriceName, DiscountName,
    IconID)

struct PackageItemInfo {
  std::int32_t id = 0;
  Text price;
  std::int32_t bkey_qty = 0;
  std::int32_t diamond_qty = 0;
  std::int32_t ticket_qty = 0;
  std::int32_t pricetype = 0;
  Text productName;
  Text GamePriceName;
  Text DiscountName;
  std::int32_t IconID = 0;
};
REDBLUE_REPLY_RECORD(PackageItemInfo, id, price, bkey_qty, diamond_qty, ticket_qty, pricetype, productName,
    GamePriceName, DiscountName, IconID)

struct ShopListCont {
  List<Ref<::net::ShopItemInfo>> bkeyarr;
  List<Ref<::net::ShopItemInfo>> diamondarr;
  List<Ref<::net::ShopItemInfo>> ticketarr;
  List<Ref<::net::PackageItemInfo>> packagearr;
};
REDBLUE_REPLY_RECORD(ShopListCont, bkeyarr, diamondarr, ticketarr, packagearr)

}  // namespace net
