package com.quarnwell.free.puzzle.multiplayer.base.ad.common.adListener;

public interface RewardAdCloseListener {
    void adClose(boolean fromAd, int rewardCount);
}
