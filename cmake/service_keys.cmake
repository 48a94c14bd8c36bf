# The keys of the project's accounts with outside services. The defaults are made up, and the stand-ins ignore them.
string(REPEAT "0" 78 padding)
set(STOREYS_AD_APP_KEY "000000000" CACHE STRING "Ad mediation: 9 hexadecimal digits")
set(STOREYS_AD_NETWORK_KEY "made-up_${padding}" CACHE STRING "The second ad network: 86 characters, or none")
set(STOREYS_ANALYTICS_KEY "00000000000000000000000000000000" CACHE STRING "Product analytics: 32 hexadecimal digits")
set(STOREYS_ATTRIBUTION_TOKEN "madeuptoken0" CACHE STRING "Attribution: 12 letters and digits")

string(JOIN "," event_tokens
       rewarded=fake01 interstitial=fake02 banner=fake03 levelStart=fake04 levelFinish=fake05
       games1=fake06 games10=fake07 games12=fake08 games25=fake09 games50=fake10 games100=fake11 games250=fake12
       games500=fake13 games1000=fake14 games2500=fake15 rewarded1=fake16 rewarded5=fake17 rewarded25=fake18
       rewarded50=fake19)
set(STOREYS_ATTRIBUTION_EVENTS ${event_tokens} CACHE STRING "Attribution: event=token pairs, 6 characters a token")
