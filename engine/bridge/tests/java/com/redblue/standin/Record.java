package com.redblue.standin;

import java.lang.reflect.Proxy;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * What the stand-in host classes were called with, for the tests to read back, and the
 * answers and failures the tests ask them to give.
 */
public final class Record {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();
    private static final Map<String, String> failures = new HashMap<>();
    private static final Map<String, Object> listeners = new HashMap<>();

    private Record() {}

    /** Notes one call; throws when the test asked this method to fail. */
    public static synchronized void call(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) line.append(", ");
            line.append(describe(args[i]));
        }
        calls.add(line.append(')').toString());
        String failure = failures.remove(method);
        if (failure != null) {
            throw new IllegalStateException(failure);
        }
    }

    static String describe(Object v) {
        if (v == null) return "null";
        if (v instanceof String) return "\"" + v + "\"";
        if (v instanceof Boolean) return "boolean " + v;
        if (v instanceof Integer) return "int " + v;
        if (v instanceof Long) return "long " + v;
        if (v instanceof Float) return "float " + v;
        if (v instanceof Double) return "double " + v;
        if (v instanceof byte[]) return "byte[" + ((byte[]) v).length + "]";
        if (v instanceof String[]) return "String" + java.util.Arrays.toString((String[]) v);
        if (Proxy.isProxyClass(v.getClass())) {
            String name = v.getClass().getInterfaces()[0].getName();
            return "proxy " + name.substring(name.lastIndexOf('.') + 1);
        }
        return "object " + v.getClass().getSimpleName();
    }

    /** Every call noted since the last take, one a line, and forgets them. */
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static synchronized void reset() {
        calls.clear();
        answers.clear();
        failures.clear();
        listeners.clear();
    }

    public static synchronized void setAnswer(String method, String value) {
        answers.put(method, value);
    }

    public static synchronized String answer(String method, String fallback) {
        return answers.getOrDefault(method, fallback);
    }

    public static int answerInt(String method, int fallback) {
        return Integer.parseInt(answer(method, Integer.toString(fallback)));
    }

    public static boolean answerBool(String method, boolean fallback) {
        return Boolean.parseBoolean(answer(method, Boolean.toString(fallback)));
    }

    /** The next call of this method throws an IllegalStateException with this message. */
    public static synchronized void failNext(String method, String message) {
        failures.put(method, message);
    }

    public static synchronized void keep(String slot, Object listener) {
        listeners.put(slot, listener);
    }

    public static synchronized Object kept(String slot) {
        return listeners.get(slot);
    }

    /** Whether the two slots hold the very same object. */
    public static synchronized boolean sameKept(String a, String b) {
        return listeners.get(a) != null && listeners.get(a) == listeners.get(b);
    }

    /** Runs the work on a thread of the host's own and waits for it, as a host calls back. */
    public static void onHostThread(Runnable work) {
        Thread t = new Thread(work, "host-callback");
        t.start();
        try {
            t.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    /** Something to stand for the host's activity. */
    public static Object activity() {
        return new Activity();
    }

    static final class Activity {}
}
