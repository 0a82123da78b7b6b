package com.quarnwell.free.puzzle.multiplayer.base.vostra;

import com.redblue.standin.Record;

/** Stand-in of the host's attribution and statistics tool: answers what the test set. */
public final class VostraBaseTool {
    private VostraBaseTool() {}

    private static String text(String method, String fallback) {
        Record.call("VostraBaseTool." + method);
        return Record.answer("VostraBaseTool." + method, fallback);
    }

    public static int appVersion() {
        Record.call("VostraBaseTool.appVersion");
        return Record.answerInt("VostraBaseTool.appVersion", 0);
    }

    public static String appVersionName() { return text("appVersionName", ""); }

    public static String mobileId() { return text("mobileId", ""); }

    public static String mediaSource() { return text("mediaSource", ""); }

    public static String adCampaign() { return text("adCampaign", ""); }

    public static String adGroup() { return text("adGroup", ""); }

    public static String adSet() { return text("adSet", ""); }

    public static String lang() { return text("lang", ""); }

    public static int installDays() {
        Record.call("VostraBaseTool.installDays");
        return Record.answerInt("VostraBaseTool.installDays", 0);
    }

    public static String country() { return text("country", ""); }

    public static boolean isBonusShow() {
        Record.call("VostraBaseTool.isBonusShow");
        return Record.answerBool("VostraBaseTool.isBonusShow", false);
    }

    public static void statEvent(String statEvent, String location, String remark1, String remark2) {
        Record.call("VostraBaseTool.statEvent", statEvent, location, remark1, remark2);
    }

    public static boolean isDebug() {
        Record.call("VostraBaseTool.isDebug");
        return Record.answerBool("VostraBaseTool.isDebug", false);
    }

    public static void whenShowPageLoading() {
        Record.call("VostraBaseTool.whenShowPageLoading");
    }

    public static void whenShowPageHome() {
        Record.call("VostraBaseTool.whenShowPageHome");
    }
}
