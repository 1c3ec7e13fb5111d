// placeholder until the app entry exists
