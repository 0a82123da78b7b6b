package com.quarnwell.free.puzzle.multiplayer.base.netConfig.cashout;

public interface GetCashOutConfigListener {
    void onResult(boolean isSuccess, String cashOutConfig);
}
