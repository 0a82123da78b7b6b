package com.quarnwell.free.puzzle.multiplayer.base.vostra;

import com.quarnwell.free.puzzle.multiplayer.base.ad.common.adListener.AdCloseListener;
import com.quarnwell.free.puzzle.multiplayer.base.ad.common.adListener.RewardAdCloseListener;
import com.quarnwell.free.puzzle.multiplayer.base.netConfig.FeedbackManager;
import com.quarnwell.free.puzzle.multiplayer.base.netConfig.cashout.ApplyCashOutListener;
import com.quarnwell.free.puzzle.multiplayer.base.netConfig.cashout.GetCashOutConfigListener;
import com.quarnwell.free.puzzle.multiplayer.base.netConfig.cashout.GetCashOutRecordsListener;
import com.redblue.standin.Record;

/** Stand-in of the host's advertisement tool: notes each call and keeps the listeners. */
public final class VostraTool {
    private VostraTool() {}

    public static void showRewardAD(boolean isFromVostra, String entrance, RewardAdCloseListener listener) {
        Record.call("VostraTool.showRewardAD", isFromVostra, entrance, listener);
        Record.keep("reward", listener);
    }

    public static void showFullVideoAD(boolean isFromVostra, String entrance, AdCloseListener listener) {
        Record.call("VostraTool.showFullVideoAD", isFromVostra, entrance, listener);
        Record.keep("full", listener);
    }

    public static void addFullVideoNoShowIntervalEntrance(String entrance) {
        Record.call("VostraTool.addFullVideoNoShowIntervalEntrance", entrance);
    }

    public static long getNetTimeStamp() {
        Record.call("VostraTool.getNetTimeStamp");
        return Long.parseLong(Record.answer("VostraTool.getNetTimeStamp", "0"));
    }

    public static void showRateDialog(Object unused) {
        Record.call("VostraTool.showRateDialog", unused);
    }

    public static void destroyBannerView() {
        Record.call("VostraTool.destroyBannerView");
    }

    public static void getCashOutConfigJson(GetCashOutConfigListener listener) {
        Record.call("VostraTool.getCashOutConfigJson", listener);
        Record.keep("cashOutConfig", listener);
    }

    public static void getCashOutRecordsJson(GetCashOutRecordsListener listener) {
        Record.call("VostraTool.getCashOutRecordsJson", listener);
        Record.keep("cashOutRecords", listener);
    }

    public static void applyCashOut(long cashOutConfigId, String currency, float bonus, float costGoldCoin,
            String channel, String bankCode, String account, String name, ApplyCashOutListener listener) {
        Record.call("VostraTool.applyCashOut", cashOutConfigId, currency, bonus, costGoldCoin, channel, bankCode,
                account, name, listener);
        Record.keep("applyCashOut", listener);
    }

    public static String getCashOutRateJson() {
        Record.call("VostraTool.getCashOutRateJson");
        return Record.answer("VostraTool.getCashOutRateJson", "");
    }

    public static void feedback(String content, FeedbackManager.FeedbackListener listener) {
        Record.call("VostraTool.feedback", content, listener);
        Record.keep("feedback", listener);
    }

    // Test hooks: the host reports back, from a thread of its own, `times` times.

    public static void fireRewardAdClose(boolean fromAd, int rewardCount, int times) {
        RewardAdCloseListener l = (RewardAdCloseListener) Record.kept("reward");
        for (int i = 0; i < times; i++) Record.onHostThread(() -> l.adClose(fromAd, rewardCount));
    }

    public static void fireFullAdClose(boolean fromAd, int times) {
        AdCloseListener l = (AdCloseListener) Record.kept("full");
        for (int i = 0; i < times; i++) Record.onHostThread(() -> l.adClose(fromAd));
    }

    public static void fireCashOutConfig(boolean ok, String text) {
        GetCashOutConfigListener l = (GetCashOutConfigListener) Record.kept("cashOutConfig");
        Record.onHostThread(() -> l.onResult(ok, text));
    }

    public static void fireCashOutRecords(boolean ok, String text) {
        GetCashOutRecordsListener l = (GetCashOutRecordsListener) Record.kept("cashOutRecords");
        Record.onHostThread(() -> l.onResult(ok, text));
    }

    public static void fireApplyCashOut(boolean ok) {
        ApplyCashOutListener l = (ApplyCashOutListener) Record.kept("applyCashOut");
        Record.onHostThread(() -> l.applyCashOutResult(ok));
    }

    public static void fireFeedback(boolean ok) {
        FeedbackManager.FeedbackListener l = (FeedbackManager.FeedbackListener) Record.kept("feedback");
        Record.onHostThread(() -> l.onResult(ok));
    }
}
