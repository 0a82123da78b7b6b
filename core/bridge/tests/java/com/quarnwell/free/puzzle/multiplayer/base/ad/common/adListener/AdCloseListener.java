package com.quarnwell.free.puzzle.multiplayer.base.ad.common.adListener;

public interface AdCloseListener {
    void adClose(boolean fromAd);
}
