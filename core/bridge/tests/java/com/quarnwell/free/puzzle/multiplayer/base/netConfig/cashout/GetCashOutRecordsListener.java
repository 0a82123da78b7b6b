package com.quarnwell.free.puzzle.multiplayer.base.netConfig.cashout;

public interface GetCashOutRecordsListener {
    void onResult(boolean isSuccess, String cashOutRecords);
}
