// A short list of things kept for reuse, the most recently used first: finding one moves it to the
// front, and a new one goes in front, taking the place of the least recently used when the list is
// full. Lists of a few items are searched one by one, which is faster than any index at that size.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace platform {

template <typename Item, size_t kCapacity>
class RecentlyUsedList {
 public:
  static_assert(kCapacity > 0);

  // The first item for which `matches` holds, moved to the front; nullptr when there is none.
  template <typename Matches>
  Item* Find(Matches matches) {
    const auto end = order_.begin() + static_cast<ptrdiff_t>(size_);
    const auto found =
        std::find_if(order_.begin(), end, [&](size_t place) { return matches(items_[place]); });
    if (found == end) {
      return nullptr;
    }
    std::rotate(order_.begin(), found, found + 1);
    return &items_[order_.front()];
  }

  // The front place for a new item. In a full list it is the least recently used item, moved to
  // the front for the caller to overwrite, which may reuse what that item holds; otherwise a new
  // default item.
  Item& NewFront() {
    if (size_ < kCapacity) {
      order_[size_] = size_;
      ++size_;
    }
    const auto end = order_.begin() + static_cast<ptrdiff_t>(size_);
    std::rotate(order_.begin(), end - 1, end);
    return items_[order_.front()];
  }

  // Puts `item` in front, forgetting the least recently used when the list is full.
  void Add(Item item) { NewFront() = std::move(item); }

 private:
  // The items stay in their places, however their use reorders them: `order_` holds the places of
  // the first `size_` items, the most recently used first.
  std::array<Item, kCapacity> items_{};
  std::array<size_t, kCapacity> order_{};
  size_t size_ = 0;
};

}  // namespace platform
