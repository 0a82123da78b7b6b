package com.redblue.standin;

/**
 * A stand-in host class with static methods of every shape the bridge carries: it notes
 * each call, answers what the test set, keeps the listeners and fires them from threads
 * of its own.
 */
public final class Tool {
    private Tool() {}

    public interface Listener {
        void done(boolean ok, int count);
    }

    /** Generic callbacks: Java hands their arguments over boxed. */
    public interface Notice<T1, T2, T3> {
        void Invoke(T1 a, T2 b, T3 c);
    }

    public interface Text<T> {
        void Invoke(T a);
    }

    public interface Question<T, R> {
        R Invoke(T a);
    }

    public static void start(boolean flag, String name, Listener listener) {
        Record.call("Tool.start", flag, name, listener);
        Record.keep("listener", listener);
    }

    public static void mixed(long id, String code, float a, float b, String c1, String c2, String c3, String c4,
            Listener listener) {
        Record.call("Tool.mixed", id, code, a, b, c1, c2, c3, c4, listener);
    }

    public static void texts(String a, String b, String c, String d) {
        Record.call("Tool.texts", a, b, c, d);
    }

    public static void takeObject(Object o) {
        Record.call("Tool.takeObject", o);
    }

    public static void delay(int ms) {
        Record.call("Tool.delay", ms);
    }

    public static void scan(Object activity, String[] paths, String[] types) {
        Record.call("Tool.scan", activity, paths, types);
    }

    public static void send(String content, Listener listener) {
        Record.call("Tool.send", content, listener);
        Record.keep("send", listener);
    }

    public static void quiet() {
        Record.call("Tool.quiet");
    }

    public static int count() {
        Record.call("Tool.count");
        return Record.answerInt("Tool.count", 0);
    }

    public static String name() {
        Record.call("Tool.name");
        return Record.answer("Tool.name", "");
    }

    public static boolean flag() {
        Record.call("Tool.flag");
        return Record.answerBool("Tool.flag", false);
    }

    public static long time() {
        Record.call("Tool.time");
        return Long.parseLong(Record.answer("Tool.time", "0"));
    }

    public static int check(String what) {
        Record.call("Tool.check", what);
        return Record.answerInt("Tool.check", 0);
    }

    /** The UTF-8 bytes of the answer the test set for this path, or null. */
    public static byte[] bytes(String path) {
        Record.call("Tool.bytes", path);
        String content = Record.answer("Tool.bytes:" + path, null);
        return content == null ? null : content.getBytes(java.nio.charset.StandardCharsets.UTF_8);
    }

    public static void onNotice(Notice<Integer, String, Integer> notice) {
        Record.call("Tool.onNotice", notice);
        Record.keep("notice", notice);
    }

    public static void onText(Text<String> text) {
        Record.call("Tool.onText", text);
        Record.keep("text", text);
    }

    public static void onQuestion(Question<Integer, Boolean> question) {
        Record.call("Tool.onQuestion", question);
        Record.keep("question", question);
    }

    public static void copy(String src, String dst, Runnable done) {
        Record.call("Tool.copy", src, dst, done);
        Record.onHostThread(done);
    }

    // Test hooks: the host reports back, each time from a thread of its own.

    public static void fireListener(boolean ok, int count, int times) {
        Listener l = (Listener) Record.kept("listener");
        for (int i = 0; i < times; i++) Record.onHostThread(() -> l.done(ok, count));
    }

    @SuppressWarnings("unchecked")
    public static void fireNotice(int a, String b, int c) {
        Notice<Integer, String, Integer> l = (Notice<Integer, String, Integer>) Record.kept("notice");
        Record.onHostThread(() -> l.Invoke(a, b, c));
    }

    @SuppressWarnings("unchecked")
    public static void fireText(String text) {
        Text<String> l = (Text<String>) Record.kept("text");
        Record.onHostThread(() -> l.Invoke(text));
    }

    /** The registered question's answer, as text ("true", "false", "null"). */
    @SuppressWarnings("unchecked")
    public static String ask(int value) {
        Question<Integer, Boolean> l = (Question<Integer, Boolean>) Record.kept("question");
        String[] out = new String[1];
        Record.onHostThread(() -> out[0] = String.valueOf(l.Invoke(value)));
        return out[0];
    }
}
