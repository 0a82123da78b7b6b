package com.redblue.bridge;

import java.lang.ref.Cleaner;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/**
 * Makes Java interface implementations whose calls reach a native object. The native side
 * keeps the object alive under its id until Java has dropped the proxy.
 */
public final class NativeProxyHandler implements InvocationHandler {
    private static final Cleaner CLEANER = Cleaner.create();

    private final long id;
    private final String interfaceName;

    private NativeProxyHandler(long id, String interfaceName) {
        this.id = id;
        this.interfaceName = interfaceName;
    }

    /** A proxy of the interface that forwards every call to native object {@code id}. */
    public static Object create(Class<?> iface, long id) {
        ClassLoader loader = iface.getClassLoader();
        if (loader == null) {
            loader = NativeProxyHandler.class.getClassLoader();
        }
        Object proxy = Proxy.newProxyInstance(loader, new Class<?>[] {iface},
                new NativeProxyHandler(id, iface.getName()));
        CLEANER.register(proxy, new Release(id));
        return proxy;
    }

    // Holds the id only, so that it does not keep the proxy reachable.
    private static final class Release implements Runnable {
        private final long id;

        Release(long id) {
            this.id = id;
        }

        @Override
        public void run() {
            releaseNative(id);
        }
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "equals":
                    return proxy == args[0];
                case "hashCode":
                    return System.identityHashCode(proxy);
                default:
                    return interfaceName + "@native" + id;
            }
        }
        Object result = invokeNative(id, method.getName(), args == null ? new Object[0] : args);
        Class<?> type = method.getReturnType();
        if (type == void.class) {
            return null;
        }
        if (result == null && type.isPrimitive()) {
            return defaultOf(type);
        }
        return result;
    }

    private static Object defaultOf(Class<?> type) {
        if (type == boolean.class) return Boolean.FALSE;
        if (type == int.class) return 0;
        if (type == long.class) return 0L;
        if (type == float.class) return 0f;
        if (type == double.class) return 0d;
        if (type == short.class) return (short) 0;
        if (type == byte.class) return (byte) 0;
        return (char) 0;
    }

    private static native Object invokeNative(long id, String method, Object[] args);

    private static native void releaseNative(long id);
}
