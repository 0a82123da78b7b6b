package com.quarnwell.free.puzzle.multiplayer.base.netConfig.cashout;

public interface ApplyCashOutListener {
    void applyCashOutResult(boolean isSuccess);
}
