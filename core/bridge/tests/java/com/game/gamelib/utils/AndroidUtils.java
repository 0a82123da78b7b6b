package com.game.gamelib.utils;

import com.game.gamelib.event.IAction;
import com.game.gamelib.event.IFunc;
import com.redblue.standin.Record;

/** Stand-in of the host library's device utilities. */
public final class AndroidUtils {
    private AndroidUtils() {}

    public static void AddRequestPermissionsResult(IAction.Three<Integer, String, Integer> callback) {
        Record.call("AndroidUtils.AddRequestPermissionsResult", callback);
        Record.keep("permissions", callback);
    }

    public static void AddKeyDownNotify(IFunc.One<Integer, Boolean> callback) {
        Record.call("AndroidUtils.AddKeyDownNotify", callback);
        Record.keep("keyDown", callback);
    }

    public static void OnApplicationPause(IAction.One<Boolean> callback) {
        Record.call("AndroidUtils.OnApplicationPause", callback);
        Record.keep("pause", callback);
    }

    public static void Reboot() { Record.call("AndroidUtils.Reboot"); }

    public static void Reboot2(int delayMS) { Record.call("AndroidUtils.Reboot2", delayMS); }

    public static void RequestFloatViewPermission() { Record.call("AndroidUtils.RequestFloatViewPermission"); }

    public static int CheckSelfPermission(String permission) {
        Record.call("AndroidUtils.CheckSelfPermission", permission);
        return Record.answerInt("AndroidUtils.CheckSelfPermission", 0);
    }

    public static void SaveImageToGallery(String fileName, String description, IAction.One<String> callback) {
        Record.call("AndroidUtils.SaveImageToGallery", fileName, description, callback);
        Record.keep("gallery", callback);
    }

    public static void CloseSplash() { Record.call("AndroidUtils.CloseSplash"); }

    public static String ReadtPhoneState() {
        Record.call("AndroidUtils.ReadtPhoneState");
        return Record.answer("AndroidUtils.ReadtPhoneState", "");
    }

    public static void ShowDialog(String title, String message, String positiveButtonTitle, IAction.Zero onOkClick) {
        Record.call("AndroidUtils.ShowDialog", title, message, positiveButtonTitle, onOkClick);
        Record.keep("dialog", onOkClick);
    }

    // Test hooks: the host's notifications, each from a thread of its own.

    @SuppressWarnings("unchecked")
    public static void firePermissions(int requestCode, String permissions, int grantResults) {
        IAction.Three<Integer, String, Integer> l = (IAction.Three<Integer, String, Integer>) Record.kept("permissions");
        Record.onHostThread(() -> l.Invoke(requestCode, permissions, grantResults));
    }

    /** The key-down answer of the registered callback, as text ("true", "false"). */
    @SuppressWarnings("unchecked")
    public static String fireKeyDown(int keyCode) {
        IFunc.One<Integer, Boolean> l = (IFunc.One<Integer, Boolean>) Record.kept("keyDown");
        String[] out = new String[1];
        Record.onHostThread(() -> out[0] = String.valueOf(l.Invoke(keyCode)));
        return out[0];
    }

    @SuppressWarnings("unchecked")
    public static void firePause(boolean pauseStatus) {
        IAction.One<Boolean> l = (IAction.One<Boolean>) Record.kept("pause");
        Record.onHostThread(() -> l.Invoke(pauseStatus));
    }

    @SuppressWarnings("unchecked")
    public static void fireGallery(String path) {
        IAction.One<String> l = (IAction.One<String>) Record.kept("gallery");
        Record.onHostThread(() -> l.Invoke(path));
    }

    public static void fireDialogOk() {
        IAction.Zero l = (IAction.Zero) Record.kept("dialog");
        Record.onHostThread(l::Invoke);
    }
}
