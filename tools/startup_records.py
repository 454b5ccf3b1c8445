"""The values of the three long-lived records of the start-up scene: the tuning rows, the ad
configuration and the house-ad catalogue.

tools/menu_scenes.py writes them into the start-up scene and tools/remote_config.py into the
shipped remote configuration document, so the scene values and the default remote values agree.
"""

# Tuning rows, one per mode lock of the hub, in mode-button order: (modeName, modeUnlockLevels).
MODE_ROWS = [("Night Parking", 5), ("Offroad Parking", 5), ("Multiplayer Parking", 5),
             ("Parking Challenge", 5), ("Challenging Mode", 10)]


def game_tunner():
    return {"modeData": [{"modeName": n, "isModeUnlocked": False, "modeUnlockLevels": k} for n, k in MODE_ROWS]}


# Interstitial sources: 0 primary network, 1 secondary video network, 2 house ad.
PRINET, VIDNET, CROSS_PROMO = 0, 1, 2


def ads_data_manager():
    """Every field of the ad configuration that is not a runtime flag or a public test id."""
    return {
        "prinetAppID": "busgame-prinet-app-0001",
        "vidnetAppID": "5410017",
        "testDeviceIDs": ["busgame-test-phone-01", "busgame-test-tablet-02"],
        "SmallBannerAdsOnOff": True,
        "smallBannerID": "busgame-prinet-banner-small",
        "MediumBannerAdsOnOff": True,
        "mediumBannerID": "busgame-prinet-banner-medium",
        "LargeBannerAdsOnOff": True,
        "largeBannerID": "busgame-prinet-banner-large",
        "AdaptiveBannerAdsOnOff": False,
        "adaptiveBannerID": "busgame-prinet-banner-adaptive",
        "interstitialID": "busgame-prinet-interstitial",
        "LoadingAdsOnOff": True,
        "FailAdsOnOff": True,
        "CompleteAdsOnOff": True,
        "PauseAdsOnOff": True,
        "ExitAdsOnOff": True,
        "vidnetImageID": "busgame-vidnet-image",
        "vidnetVideoID": "busgame-vidnet-video",
        "LoadingAds": [PRINET, VIDNET],
        "FailAds": [CROSS_PROMO, PRINET, VIDNET],
        "CompleteAds": [CROSS_PROMO, PRINET, VIDNET],
        "PauseAds": [PRINET, CROSS_PROMO],
        "ExitAds": [CROSS_PROMO, PRINET],
        "AppOpenAdsOnOff": True,
        "AppOpenAdID": "busgame-prinet-app-open",
        "RewardedAdsOnOff": True,
        "vidnetRewardedID": "busgame-vidnet-rewarded",
        "RewardedInterstitialAdsOnOff": False,
        "usingPrinetRewarded": True,
        "rewardedVideoID": "busgame-prinet-rewarded",
        "rewardedInterstitialID": "busgame-prinet-rewarded-interstitial",
        "safetyMarginForSmallBanners": {"x": 10, "y": 10},
        "safetyMarginForLargeBanners": {"x": 20, "y": 20},
        "smallBannerSize": {"x": 320, "y": 50},
        "mediumBannerSize": {"x": 320, "y": 100},
        "largeBannerSize": {"x": 300, "y": 250},
        "adaptiveBannerSize": {"x": 1280, "y": 90},
    }


# The maker's other games. Their pictures are shipped in content/ads/<last part of the id>/ (drawn
# by tools/house_ad_pictures.py); "file:" addresses are read from the content folder, so the
# default catalogue works offline.
PROMOTED = [
    ("Coach Route Rally", 50, "org.busgame.coachrally"),
    ("Harbour Ferry Parking", 30, "org.busgame.ferryparking"),
    ("Cargo Truck Climb", 20, "org.busgame.cargoclimb"),
]


def offline_ads_dealer():
    def pictures(link):
        return [{"adType": kind, "downloadingAddress": f"file:ads/{link.split('.')[-1]}/{name}.png"}
                for kind, name in ((0, "icon"), (1, "wide"), (2, "tall"), (3, "banner"), (4, "interstitial"))]
    return {
        "accumulatedFrequency": 0,
        "corssPrmotionFrequencyOnFail": 30,
        "cross_Promotion_Data": [
            {"gameName": name, "promotionFrequency": weight, "targetLink": link, "GameAdsData": pictures(link),
             "accumulatedChance": 0}
            for name, weight, link in PROMOTED],
    }
